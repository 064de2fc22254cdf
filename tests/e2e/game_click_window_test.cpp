// The game in a real window against the real clock, clicked through the X server's own pointer: the
// server delivers the button events to the window, SDL reads them, and the game's input path takes
// them from there, as it does for a player's mouse.
#include <gtest/gtest.h>

#include "e2e/game_window.h"
#include "e2e/window_with_pointer.h"
#include "e2e/x_pointer.h"
#include "engine/ui/button.h"
#include "src/core/level_manager.h"

using window_test::GameWindow;
using window_test::TestFolder;
using window_test::XPointer;

namespace {

constexpr int kFrameCap = 90;  // three seconds at the game's 30 frames a second

// Presses the widget at `path` with the server's pointer and releases it once the game has taken the
// press; whether the press reached the widget. Other test programs open windows on the same screen,
// and one mapped over ours between the aim and the press takes the press: then it is tried again.
testing::AssertionResult clickOn(GameWindow& game, XPointer& pointer, const std::string& path) {
    engine::core::SceneObject* object = game.find(path);
    if (!object) return testing::AssertionFailure() << "nothing shown at " << path;
    auto* button = object->getComponent<engine::ui::Button>();
    const auto centre = game.centreInWindowPoints(*object);
    if (!button || !centre) return testing::AssertionFailure() << path << " is not a button with a rectangle";
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!pointer.moveTo(static_cast<int>(centre->x), static_cast<int>(centre->y)))
            return testing::AssertionFailure() << "another window covers " << path;
        game.step();
        pointer.press();
        const bool pressed = game.stepUntil([&] { return button->isPressed(); }, kFrameCap / 3);
        pointer.release();
        pointer.park();
        game.step();
        if (pressed) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the press at " << path << " never reached the game";
}

class GameClickWindow : public testing::TestWithParam<const char*> {};

TEST_P(GameClickWindow, ServerClicksOpenTheLevelSelectAndTapTheButtonLevel) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, GetParam());
    options.fixedClock = false;  // the player's clock
    OPEN_WINDOW_WITH_POINTER(window, folder, options);
    GameWindow& game = *window.game;
    auto& pointer = window.pointer;
    ASSERT_TRUE(game.stepUntilState("MainUI", kFrameCap));

    ASSERT_TRUE(clickOn(game, *pointer, "MainUI/playBtn"));
    ASSERT_TRUE(game.stepUntilState("LevelUI", kFrameCap)) << "the play button opens the level select";

    ASSERT_TRUE(clickOn(game, *pointer, "LevelUI/startButton[0]"));
    ASSERT_TRUE(game.stepUntilState("PlayUI", kFrameCap));
    auto* flow = game::core::LevelManager::Instance();
    ASSERT_NE(flow->LevelBase(), nullptr);
    EXPECT_EQ(flow->LevelBase()->levelType, game::core::LevelType::LevelClickOnTheButton);
    EXPECT_FALSE(flow->isPlaying) << "the clock waits for the first tap";
    EXPECT_FLOAT_EQ(flow->curLevelTime, 60.0f);

    for (int tap = 1; tap <= 3; ++tap) {
        ASSERT_TRUE(clickOn(game, *pointer, "LevelClickOnTheButton/button"));
        EXPECT_TRUE(game.stepUntil([&] { return flow->LevelBase()->score == tap; }, kFrameCap))
            << "tap " << tap << " leaves the score at " << flow->LevelBase()->score;
    }
    EXPECT_TRUE(flow->isPlaying);
    EXPECT_TRUE(game.stepUntil([&] { return flow->curLevelTime < 60.0f; }, kFrameCap)) << "the clock runs";
    EXPECT_EQ(game.state(), "PlayUI");
}

// A player clicking as fast as a mouse allows: two clicks a frame for a second. Every click counts in
// the frame it arrives, so the counter is complete within one frame of the last click.
TEST(GameClickWindowFast, SixtyClicksInASecondAllCountWithinOneFrameOfTheLast) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.fixedClock = false;  // the player's clock
    OPEN_WINDOW_WITH_POINTER(window, folder, options);
    GameWindow& game = *window.game;
    auto& pointer = window.pointer;
    ASSERT_TRUE(game.stepUntilState("MainUI", kFrameCap));
    ASSERT_TRUE(game.play("tap MainUI/playBtn\ntap LevelUI/startButton[0]\n")) << game.errors();
    ASSERT_TRUE(game.stepUntilState("PlayUI", kFrameCap));
    auto* flow = game::core::LevelManager::Instance();
    ASSERT_NE(flow->LevelBase(), nullptr);

    engine::core::SceneObject* button = game.find("LevelClickOnTheButton/button");
    ASSERT_NE(button, nullptr);
    const auto centre = game.centreInWindowPoints(*button);
    ASSERT_TRUE(centre);
    constexpr int kClicks = 60;
    for (int click = 1; click <= kClicks; ++click) {
        // Raised again each time: other test programs open windows on the same screen.
        ASSERT_TRUE(pointer->moveTo(static_cast<int>(centre->x), static_cast<int>(centre->y)));
        pointer->press();
        pointer->release();
        if (click % 2 == 0) game.step();
    }
    pointer->park();
    EXPECT_TRUE(game.stepUntil([&] { return flow->LevelBase()->score == kClicks; }, 1))
        << "a frame after the last click the score is " << flow->LevelBase()->score;
}

INSTANTIATE_TEST_SUITE_P(Languages, GameClickWindow, testing::Values("English", "Chinese-S"),
                         [](const testing::TestParamInfo<const char*>& language) {
                             return language.param == std::string("English") ? std::string("English")
                                                                             : std::string("ChineseS");
                         });

}  // namespace
