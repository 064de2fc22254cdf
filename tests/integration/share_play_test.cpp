// Developer screenshots on the S key, the gift dialog's hold on the keyboard and what its field
// holds, played headless through the scripted driver as a player's keys arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/input/input_state.h"
#include "engine/render/picture_file.h"
#include "engine/ui/text.h"
#include "integration/play_session.h"
#include "src/platform/screen_shot.h"
#include "src/ui/gift_code_panel.h"

namespace {

namespace fs = std::filesystem;
using play_test::DataFolder;
using play_test::PlaySession;

// The error_code form of the iterator makes a folder that does not exist give an empty list
// instead of an exception, so a test can ask before any screenshot was saved. Directory order is
// unspecified, hence the sort before comparing with a fixed list.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the field's current text, or a marker when the object isn't found. An expected ""
// therefore matches only a field that is there and empty, not a missing one.
std::string codeText(PlaySession& game) {
    engine::core::SceneObject* field = game.find("giftDialog/codeText");
    return field ? std::string(field->getComponent<engine::ui::Text>()->text()) : "<no field shown>";
}

TEST(ScreenShotPlay, ThreePressesOfSSaveThreeNumberedCapturesOfTheScreen) {
    DataFolder data;
    app::Options options;
    options.screenWidth = 720;
    options.screenHeight = 1280;
    PlaySession game(data.path(), options);
    // The first two presses fall on the menu and give numbers 0 and 1; the third comes after the
    // tap on play has led to the level select, and gives number 2.
    game.play("until-state MainUI 10\nkey S\nkey S\ntap MainUI/playBtn\nuntil-state LevelUI 10\nkey S\n");
    const fs::path folder = data.path() / "screenshots";
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"QuickFingers_None720X1280_0.png", "QuickFingers_None720X1280_1.png",
                                        "QuickFingers_None720X1280_2.png"}));
    const auto first = engine::render::loadPicture((folder / "QuickFingers_None720X1280_0.png").string());
    const auto third = engine::render::loadPicture((folder / "QuickFingers_None720X1280_2.png").string());
    // Both pictures are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->width(), 720);
    EXPECT_EQ(first->height(), 1280);
    EXPECT_NE(*first, *third) << "the third shows the level select, the first the menu";
}

TEST(ScreenShotPlay, TheChannelGoesIntoTheName) {
    DataFolder data;
    app::Options options;
    options.screenWidth = 400;
    options.screenHeight = 300;
    PlaySession game(data.path(), options);
    auto* shot = game.engine().findFirstActive<game::platform::ScreenShot>();
    ASSERT_NE(shot, nullptr);
    // Set on the running component before the S key is played, since the file name is checked for
    // both values: "shot_" + "HYKB" + "400X300" + "_0.png".
    shot->prefix = "shot_";
    shot->channelType = game::core::EChannelType::HYKB;
    game.play("until-state MainUI 10\nkey S\n");
    EXPECT_EQ(filesIn(data.path() / "screenshots"), std::vector<std::string>{"shot_HYKB400X300_0.png"});
}

TEST(GiftDialogKeys, WhileTheDialogIsOpenItsKeysReachNothingBehindIt) {
    DataFolder data;
    app::Options options;
    options.debug = true;
    PlaySession game(data.path(), options);
    game.play("until-state MainUI 10\ntap MainUI/giftBtn\nframes 2\n");
    ASSERT_NE(game.find("MainUI/giftDialog"), nullptr);

    // The type step enters "GIFT-s" and Backspace takes off the "s", leaving "GIFT-". The key
    // steps for S and O press the key without entering a letter, so neither shows up in the field.
    game.play("key S\nkey Escape\ntype GIFT-s\nkey Backspace\nkey O\nkey F9\nframes 2\n");
    EXPECT_EQ(codeText(game), "GIFT-") << "typing reaches the field";
    EXPECT_TRUE(filesIn(data.path() / "screenshots").empty()) << "S took no screenshot behind the dialog";
    EXPECT_NE(game.find("MainUI/giftDialog"), nullptr) << "Escape did not act behind the dialog";
    EXPECT_EQ(game.now()["gameState"], "MainUI");

    game.play("key Return\nframes 2\n");
    EXPECT_EQ(game.find("MainUI/giftDialog"), nullptr) << "Return sends the code and closes the dialog";
    game.play("key S\n");
    // Number 0 also shows that the S pressed while the dialog was open used up no number. This
    // test sets no screen size, so the name carries the default 375X667.
    EXPECT_EQ(filesIn(data.path() / "screenshots"),
              std::vector<std::string>{"QuickFingers_None375X667_0.png"})
        << "with the dialog closed S works again, numbered from 0";
}

TEST(GiftDialogKeys, EveryStrokeOfBackspaceTakesOffACharacterHeldOrTappedFasterThanAFrame) {
    DataFolder data;
    PlaySession game(data.path());
    game.play("until-state MainUI 10\ntap MainUI/giftBtn\nframes 2\ntype \"GIFT-2024礼包\"\nframes 1\n");
    auto& input = game.engine().service<engine::input::InputState>();
    // Queued directly so that both presses fall into the one frame played next; counting only
    // whether the key is down in a frame would remove one character instead of two. The second
    // press has no release, so the key is still held when the repeats below arrive.
    input.queue(engine::input::InputEvent::keyDown("Backspace"));
    input.queue(engine::input::InputEvent::keyUp("Backspace"));
    input.queue(engine::input::InputEvent::keyDown("Backspace"));
    game.play("frames 1\n");
    EXPECT_EQ(codeText(game), "GIFT-2024") << "two taps in one frame";
    input.queue(engine::input::InputEvent::keyRepeat("Backspace"));
    input.queue(engine::input::InputEvent::keyRepeat("Backspace"));
    game.play("frames 1\n");
    EXPECT_EQ(codeText(game), "GIFT-20") << "the held key's repeats";
    // Ten repeats meet the seven characters of "GIFT-20"; the last three find the field empty and
    // must leave it so.
    for (int i = 0; i < 10; ++i) input.queue(engine::input::InputEvent::keyRepeat("Backspace"));
    input.queue(engine::input::InputEvent::keyUp("Backspace"));
    game.play("frames 1\n");
    EXPECT_EQ(codeText(game), "") << "more strokes than characters empty the field";
    EXPECT_NE(game.find("giftDialog/hintText"), nullptr);
}

// One row of the field test. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct FieldCase {
    const char* name;
    std::string typed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class GiftField : public testing::TestWithParam<FieldCase> {};

// How much of a long code shows is the text widget's to draw (its own tests measure it); the field
// holds all of the code and asks for its end to be kept in view.
TEST_P(GiftField, ShowsTheHintWhileEmptyAndTheCodeOnceTyped) {
    const FieldCase& c = GetParam();
    DataFolder data;
    PlaySession game(data.path());
    game.play("until-state MainUI 10\ntap MainUI/giftBtn\nframes 2\n");
    ASSERT_NE(game.find("giftDialog/hintText"), nullptr) << "the empty field says what to do";
    EXPECT_TRUE(game.find("giftDialog/codeText")->getComponent<engine::ui::Text>()->keepsEndInView());
    game.play("type \"" + c.typed + "\"\nframes 1\n");
    EXPECT_EQ(codeText(game), c.typed);
    EXPECT_EQ(game.find("giftDialog/hintText"), nullptr) << "the hint goes once there is a code";
    // The panel's own value is compared as well as the shown text, so the two cannot drift apart.
    EXPECT_EQ(game.engine().findFirstActive<game::ui::GiftCodePanel>()->Code(), c.typed);

    // size() counts bytes, not characters. The ASCII rows get exactly one Backspace per character,
    // while the twelve Chinese characters take three bytes each in UTF-8 and get 36, of which the
    // last 24 act on an empty field.
    for (size_t i = 0; i < c.typed.size(); ++i) game.play("key Backspace\nframes 1\n");
    EXPECT_EQ(codeText(game), "");
    EXPECT_NE(game.find("giftDialog/hintText"), nullptr) << "emptied, the field shows its hint again";
}

// The lambda names the tests after their rows, ending in /Short, /Long and /Chinese rather than
// /0, /1 and /2.
INSTANTIATE_TEST_SUITE_P(GiftDialog, GiftField,
                         testing::Values(FieldCase{"Short", "GIFT-2024"},
                                         FieldCase{"Long", std::string(40, 'W')},
                                         FieldCase{"Chinese", "礼包礼包礼包礼包礼包礼包"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
