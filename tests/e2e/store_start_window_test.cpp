// The first scene and the store checks in a real window: the intro plays and the main menu follows;
// a forced update from the loopback store server holds the player in the update dialog.
#include <gtest/gtest.h>

#include "e2e/game_window.h"
#include "src/platform/hykb_manager.h"
#include "tools/store-server/loopback_store_server.h"

namespace {

using game::platform::HYKBManager;
using window_test::GameWindow;
using window_test::TestFolder;

// Goes to both the server and the game's config, so the two sides work with the same value.
constexpr const char* kSalt = "S4ltS4ltS4ltS4lt";

// How many pixels of the capture differ clearly from `colour`.
int pixelsOtherThan(const engine::render::Image& image, int r, int g, int b) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto p = image.at(x, y);
            // The three channel differences are summed, not tested one by one: against white,
            // (247, 247, 247) gives 24 and is not counted, while (246, 247, 247) gives 25 and is.
            // Alpha is ignored.
            if (std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b) > 24) ++count;
        }
    return count;
}

TEST(StoreStartWindow, TheIntroPlaysAndTheMainMenuFollows) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.intro = true;
    options.softwareRenderer = true;
    GameWindow game(folder, options);
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();

    HYKBManager* manager = HYKBManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->videoPlayer);
    EXPECT_TRUE(manager->videoPlayer->isPlaying());
    game.step(30);
    EXPECT_EQ(game.state(), "none") << "the main scene waits for the end of the video";
    const engine::render::Image intro = game.capture();
    game.save(intro, "intro");
    // White counts as empty screen, so more than a twentieth of the frame must be something else;
    // for a 1280 by 720 capture that is more than 46,080 pixels.
    EXPECT_GT(pixelsOtherThan(intro, 255, 255, 255), intro.width() * intro.height() / 20)
        << "the video's picture is on the screen";

    // The limit makes a video that never ends fail the test instead of hanging it.
    ASSERT_TRUE(game.stepUntilState("MainUI", 120));
    game.step(30);
    EXPECT_FALSE(manager->IsOverlayUp()) << "no endpoint is shipped: nothing to wait for";
    EXPECT_FALSE(manager->videoPlayer->sceneObject().activeSelf());
    ASSERT_NE(game.find("MainUI/playBtn"), nullptr);
    game.save(game.capture(), "menu");
}

TEST(StoreStartWindow, AForcedUpdateShowsTheDialogWithoutCancelAndItStays) {
    // Declared before the game for two reasons: its url has to be known when the options are
    // filled in, and locals are destroyed in reverse order, so the server outlives the game that
    // talks to it.
    store_server::LoopbackStoreServer server(kSalt, "{0}&{1}&{2}");
    // Set before the game is constructed, so the record is already in place for the check made at
    // startup.
    server.setRecord({"100", "1", "", "1.0.99"});
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.softwareRenderer = true;
    options.config = {{"checkUpdateUrl", server.url()}, {"salt", kSalt}, {"gameIds.QuickFingers", "12345"}};
    GameWindow game(folder, options);
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();

    game.step(2);
    HYKBManager* manager = HYKBManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->kbUpdatePanel);
    EXPECT_TRUE(manager->kbUpdatePanel->IsShow());
    const char* dialog = "HYKBManager/uiRoot/KBUpdatePanel/uiRoot/dialog";
    // Finding the ok button also shows that the dialog's path is right; with a wrong path the null
    // expected for the cancel button would prove nothing.
    EXPECT_NE(game.find(std::string(dialog) + "/buttons/okBtn"), nullptr);
    EXPECT_EQ(game.find(std::string(dialog) + "/buttons/cancelBtn"), nullptr);
    // Ninety further frames with no input, after which the same panel must still show: this
    // catches a dialog that appears and then closes by itself.
    game.step(90);
    EXPECT_TRUE(manager->kbUpdatePanel->IsShow());
    EXPECT_TRUE(manager->IsOverlayUp());
    const engine::render::Image shown = game.capture();
    game.save(shown, "forced_update");
    // The dialog sits at the middle of the screen over the overlay's plain background.
    engine::core::SceneObject* box = game.find(dialog);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_GT(game.boxOf(*box).area(), 0);
}

}  // namespace
