// Every screen of the game on phones, tablets and desktop windows, portrait and landscape: reached
// through the scripted driver, laid out so that nothing leaves the screen or covers anything else,
// and every button on it tapped.
#include <gtest/gtest.h>

#include <string>

#include "integration/play_session.h"
#include "integration/screen_layout.h"
#include "src/core/u_const.h"
#include "src/ui/ads_panel.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/ui_manager.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

// One screen to run the whole suite on. width and height are the pixels handed to the session's
// options, while canvas is the size expected of the Canvas object, so both must change together
// when a shape is edited.
struct Shape {
    int width;
    int height;
    engine::core::Vec2 canvas;  // the UI's own units: the short side or the long side kept at its reference
};

// Used as the suffix of each parameterised test's name. GoogleTest wants these unique and made of
// letters, digits and underscores, hence the plain x: Shape{375, 667} gives 375x667.
std::string nameOf(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    // GetParam() can already be read in the fixture's constructor, so every test starts with a
    // session running at its own shape. GoogleTest builds a new fixture per test, so each one also
    // gets its own DataFolder and session.
    ScreenShapes() {
        app::Options options = play_test::allLevelsOpen();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        game = std::make_unique<PlaySession>(data.path(), options);
    }

    // With only set, just the bounds, tap and overlap checks narrow to that object. The picture
    // proportions, the full-screen cover and the text checks still run over all loaded scenes, so
    // a dialog test can also fail on the screen behind it.
    void expectFits(const std::string& screen, engine::core::SceneObject* only = nullptr) {
        screen_layout::expectFits(game->engine(), screen, only);
    }
    std::string state() { return game->now()["gameState"]; }

    // Declared before game on purpose: members are destroyed in reverse order, so the session ends
    // before the folder it was given goes.
    DataFolder data;
    std::unique_ptr<PlaySession> game;
};

// Reads the canvas size in UI units after layout. The tolerance of 1 absorbs the rounding in the
// table, such as 1080 * 1334 / 1920 = 750.375 written as 750.4.
TEST_P(ScreenShapes, TheCanvasScalesWithTheSideTheScreenShapeCallsFor) {
    game->play("until-state MainUI 10\n");
    auto* canvas = game->find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const engine::core::Vec2 size = engine::ui::RectTransform::of(*canvas).size();
    EXPECT_NEAR(size.x, GetParam().canvas.x, 1);
    EXPECT_NEAR(size.y, GetParam().canvas.y, 1);
}

// SoundRavo must read 2 after one tap and 1 after the next, so the sound button is shown to switch
// both ways. The statistics panel is looked for one frame after the tap, and after backBtn it must
// be gone with the state at MainUI.
TEST_P(ScreenShapes, MainMenuAndStatisticsFitAndEveryButtonWorks) {
    game->play("until-state MainUI 10\n");
    expectFits("main menu");
    game->play("tap MainUI/soundBtn\n");
    EXPECT_EQ(game->setting("SoundRavo"), 2);
    game->play("tap MainUI/soundBtn\ntap MainUI/likeBtn\n");
    EXPECT_EQ(game->setting("SoundRavo"), 1);

    game->play("tap MainUI/staticticsBtn\nframes 1\n");
    ASSERT_NE(game->find("StatisticsUI/rootRect"), nullptr);
    expectFits("statistics");
    game->play("tap StatisticsUI/backBtn\nframes 1\n");
    EXPECT_EQ(game->find("StatisticsUI/rootRect"), nullptr);
    EXPECT_EQ(state(), "MainUI");
}

TEST_P(ScreenShapes, EveryLevelFitsAndEveryControlOfItCanBeTapped) {
    game->play("until-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n");
    expectFits("level select");
    // Names in the order of the start buttons: startButton[2] has to open Level4Boxs. controlPaths
    // keeps only controls with an ancestor of the given name, so a level that is moved or renamed
    // must be changed here too.
    const std::string levels[] = {
        "LevelClickOnTheButton", "LevelBlewBalloon", "Level4Boxs",     "LevelNumber", "LevelClock",
        "LevelFastNumber",       "LevelSameColor",   "LevelSmall2Big", "LevelGun",    "LevelBig2Small"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(levels[i]);
        game->play("tap LevelUI/startButton[" + std::to_string(i) + "]\nuntil-state PlayUI 10\nframes 2\n");
        expectFits("play screen");
        // The list is built once, before the first tap, from the controls visible at that moment.
        // Each path is a name with an index, such as button[0], and is looked up again when its
        // tap is played.
        for (const std::string& path : screen_layout::controlPaths(game->engine(), levels[i]))
            game->play("tap " + path + "\n");
        // Goes back through the main menu to the level select, since the next pass, and the egg
        // level after the last one, begin with a tap on LevelUI.
        game->play(
            "tap PlayUI/mainUIBtn\nuntil-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n");
    }
    game->play("tap LevelUI/eggsBtn\nuntil-state PlayUI 10\nframes 2\n");
    expectFits("egg level");
    game->play("tap PlayUI/mainUIBtn\nuntil-state MainUI 10\n");
}

// One tap and then the clock running out gives the loss; 300 taps in the same level give the win.
// replayBtn must keep curLevel at 0 and nextBtn must move it to 1, after which the second level is
// ended as well to try mainBtn.
TEST_P(ScreenShapes, ResultScreenFitsAndItsButtonsLeadOn) {
    const std::string tap = "tap LevelClickOnTheButton/button\n";
    // The 40 frames after the state change let the result screen run on before its boxes are
    // measured.
    const std::string timeUp = "until-state ResultUI 7000\nframes 40\n";
    game->play(play_test::toLevel(0) + tap + timeUp);
    expectFits("result screen of a loss");
    game->play("tap ResultUI/replayBtn\nuntil-state PlayUI 10\n");
    EXPECT_EQ(game->now()["curLevel"], 0);
    std::string win;
    for (int i = 0; i < 300; ++i) win += tap;
    game->play(win + timeUp);
    expectFits("result screen of a win");
    game->play("tap ResultUI/nextBtn\nuntil-state PlayUI 10\n");
    EXPECT_EQ(game->now()["curLevel"], 1);
    game->play("tap LevelBlewBalloon/button\n" + timeUp + "tap ResultUI/mainBtn\nuntil-state MainUI 10\n");
}

// Repeats the layout checks with longer or shorter words in place, without tapping each level's
// controls. Each language has its own folder and session, both destroyed at the end of the pass,
// so the two games never exist together.
TEST_P(ScreenShapes, TheChineseTextsFitToo) {
    game.reset();  // one game at a time: its managers are the process's singletons
    for (const char* language : {"Chinese-S", "Chinese-T"}) {
        SCOPED_TRACE(language);
        DataFolder folder;
        app::Options options = play_test::allLevelsOpen();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        options.language = language;
        PlaySession chinese(folder.path(), options);
        chinese.play("until-state MainUI 10\ntap MainUI/staticticsBtn\nframes 1\n");
        screen_layout::expectFits(chinese.engine(), "main menu and statistics");
        chinese.play("tap StatisticsUI/backBtn\ntap MainUI/playBtn\nuntil-state LevelUI 10\n");
        screen_layout::expectFits(chinese.engine(), "level select");
        for (int i = 0; i < 10; ++i) {
            chinese.play("tap LevelUI/startButton[" + std::to_string(i) +
                         "]\nuntil-state PlayUI 10\nframes 2\n");
            screen_layout::expectFits(chinese.engine(), "level " + std::to_string(i + 1));
            chinese.play(
                "tap PlayUI/mainUIBtn\nuntil-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n");
        }
    }
}

// Opens the panels through UIManager rather than by tapping. The main menu stays behind them, so
// each check passes the panel as only; otherwise menu widgets showing around a dialog would be
// reported as overlapped by it.
TEST_P(ScreenShapes, DialogsFitOverTheMainMenu) {
    game->play("until-state MainUI 10\n");
    auto* manager = game::ui::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    game::ui::MessageBoxUI* box = manager->GetMessageBoxUI();
    ASSERT_NE(box, nullptr);
    box->ShowMessageTwoBtn("A question that takes two lines to ask of the player", "Yes", "No", {}, {});
    game->play("frames 2\n");
    expectFits("message box", &box->sceneObject());
    game->play("tap okButton\nframes 2\n");

    auto* tip = manager->GetPanel<game::ui::MessageTipUI>(game::core::UConst::MessageTipUI_TemplateName);
    ASSERT_NE(tip, nullptr);
    tip->ShowTip("A short notice", 1);
    game->play("frames 2\n");
    expectFits("tip", &tip->sceneObject());

    // (The sliding ad card waits off the screen until something slides it in.)
    for (const char* name : {"RateUsPanel", "MessageAdsUI"}) {
        auto* panel = manager->GetPanel<game::ui::BasePanelUI>(name);
        ASSERT_NE(panel, nullptr) << name;
        panel->Show();
        game->play("frames 2\n");
        expectFits(name, &panel->sceneObject());
        // Hidden before the next panel opens, because one left on top could take the hit test at
        // the centre of the next panel's controls.
        panel->Hide();
    }
    auto* ads = manager->GetPanel<game::ui::AdsPanel>(game::core::UConst::AdsPanel_TemplateName);
    ASSERT_NE(ads, nullptr);
    ads->ShowAds();
    game->play("frames 2\n");
    expectFits("cross-promotion", &ads->sceneObject());
}

// A portrait shape narrower than 750:1334 keeps the width: 1080x2340 gives 2340 * 750 / 1080 =
// 1625 high. A wider one keeps the height: 768x1024 gives 768 * 1334 / 1024 = 1000.5 wide.
// Landscape swaps the two sides.
INSTANTIATE_TEST_SUITE_P(Game, ScreenShapes,
                         ::testing::Values(Shape{375, 667, {750, 1334}}, Shape{1080, 2340, {750, 1625}},
                                           Shape{768, 1024, {1000.5f, 1334}},
                                           Shape{1600, 1200, {1334, 1000.5f}}, Shape{1334, 750, {1334, 750}},
                                           Shape{1920, 1080, {1334, 750.4f}},
                                           Shape{2400, 1080, {1666.7f, 750}},
                                           // Square: the canvas keeps the scene's weight, the width.
                                           Shape{1000, 1000, {1334, 1334}}),
                         [](const auto& test) { return nameOf(test.param); });

}  // namespace
