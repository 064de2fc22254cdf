// The gift dialog in a real window, typed into through the X server's own keyboard: the server sends
// the keys to the window, SDL makes keys and text of them, and the dialog takes them. The code goes to
// the loopback store server, and the store's verdict shows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "e2e/game_window.h"
#include "e2e/window_with_pointer.h"
#include "e2e/x_keyboard.h"
#include "engine/device/toasts.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/text.h"
#include "tools/store-server/loopback_store_server.h"

using window_test::GameWindow;
using window_test::TestFolder;
using window_test::XKeyboard;

namespace {

constexpr const char* kPrefix = "GiftPrefix";
constexpr const char* kPattern = "{0}|{1}|{2}";

// Steps with a little real time between frames (the store's answer comes over a socket) until `done`
// holds; whether it came to hold within about five seconds.
bool stepUntilAnswered(GameWindow& game, const std::function<bool()>& done) {
    for (int frame = 0; frame < 500; ++frame) {
        if (done()) return true;
        game.step();
        ::usleep(10000);
    }
    return done();
}

std::string fieldText(GameWindow& game) {
    engine::core::SceneObject* field = game.find("giftDialog/codeText");
    return field ? std::string(field->getComponent<engine::ui::Text>()->text()) : "<no field shown>";
}

TEST(GiftDialogClickWindow, TypedKeysFillTheFieldReachNothingBehindAndReturnRedeemsTheCode) {
    store_server::LoopbackStoreServer server("", "");
    ASSERT_TRUE(server.running());
    server.setGiftCodes(kPrefix, kPattern, {{"GIFT2024", "100"}});
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.channel = "None";
    options.config = {{"activityKeyUrl", server.giftUrl()},
                      {"activityKeyPrefix", kPrefix},
                      {"activityKeySignPattern", kPattern},
                      {"gameIds.QuickFingers", "12345"}};
    OPEN_WINDOW_WITH_POINTER(window, folder, options);
    GameWindow& game = *window.game;
    auto keyboard = XKeyboard::open();
    ASSERT_TRUE(keyboard);
    ASSERT_TRUE(keyboard->focus(window.pointer->window())) << "the game's window does not take the focus";
    ASSERT_TRUE(game.stepUntilState("MainUI", 90));
    EXPECT_FALSE(SDL_IsTextInputActive())
        << "no field takes typing: an input method would take the game's keys";
    ASSERT_TRUE(game.play("tap MainUI/giftBtn\nframes 2\n")) << game.errors();
    ASSERT_NE(game.find("MainUI/giftDialog"), nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the open dialog's field takes typing";

    // A lower-case s is the S key too: it goes into the field, and no screenshot is taken. Backspaces
    // tapped faster than frames each take a character off.
    ASSERT_TRUE(keyboard->type("GIFT2024sWW"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(keyboard->tap("BackSpace"));
    ASSERT_TRUE(keyboard->tap("Escape"));
    EXPECT_TRUE(stepUntilAnswered(game, [&] { return fieldText(game) == "GIFT2024"; }))
        << "the field shows \"" << fieldText(game) << "\"";
    game.step(3);
    EXPECT_NE(game.find("MainUI/giftDialog"), nullptr) << "Escape did not act behind the dialog";
    const std::string shots = (folder.path() / "data" / "screenshots").string();
    EXPECT_FALSE(std::filesystem::exists(shots) && !std::filesystem::is_empty(shots))
        << "a screenshot was taken behind the dialog";

    ASSERT_TRUE(keyboard->tap("Return"));
    auto& toasts = game.engine().service<engine::device::Toasts>();
    EXPECT_TRUE(stepUntilAnswered(game, [&] { return toasts.showing() == "兑换成功"; }))
        << "the toast shows \"" << toasts.showing() << "\"";
    EXPECT_EQ(game.find("MainUI/giftDialog"), nullptr) << "Return closed the dialog";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the closed dialog let go of the typing";
    EXPECT_NE(game.find("MainUI/giftReward"), nullptr) << "the granted gift's line shows";
    ASSERT_EQ(server.giftRequestBodies().size(), 1u);
    EXPECT_NE(server.giftRequestBodies()[0].find("key=GIFT2024&"), std::string::npos)
        << server.giftRequestBodies()[0];

    // With the dialog gone the S key is the developer's screenshot again.
    ASSERT_TRUE(keyboard->type("s"));
    EXPECT_TRUE(stepUntilAnswered(game, [&] {
        return std::filesystem::exists(shots) && !std::filesystem::is_empty(shots);
    })) << "S saved no screenshot";
}

}  // namespace
