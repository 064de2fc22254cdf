// The game in a landscape window of a 4:3 and of a 20:9 shape, clicked through the X server's own
// pointer as a player's mouse: from the main menu to the statistics screen and back, then into every
// level and back. Every screen on the way is captured from the window, fills it edge to edge (no bare
// corners), and lays out inside it with nothing covering anything else.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_window.h"
#include "e2e/window_with_pointer.h"
#include "e2e/x_pointer.h"
#include "engine/ui/button.h"
#include "integration/screen_layout.h"

using window_test::GameWindow;
using window_test::TestFolder;
using window_test::XPointer;

namespace {

constexpr int kFrameCap = 90;  // three seconds at the game's 30 frames a second

struct Shape {
    int width;
    int height;
};

class ScreenShapesClickWindow : public testing::TestWithParam<Shape> {
protected:
    // Saves the window as it is now and checks that the picture reaches every corner of it.
    void captureScreen(GameWindow& game, const std::string& name) {
        SCOPED_TRACE(name);
        const engine::render::Image frame = game.capture();
        const std::string path = game.save(frame, name);
        ASSERT_EQ(frame.width(), GetParam().width) << path;
        ASSERT_EQ(frame.height(), GetParam().height) << path;
        const engine::render::Pixel black{0, 0, 0, 255};
        for (auto [x, y] : {std::pair{1, 1},
                            {frame.width() - 2, 1},
                            {1, frame.height() - 2},
                            {frame.width() - 2, frame.height() - 2}})
            EXPECT_FALSE(window_test::near(frame.at(x, y), black, 8))
                << "bare corner at " << x << "," << y << " of " << path;
        screen_layout::expectFits(game.engine(), name);
    }

    // Presses the button at `path` with the server's pointer and releases it once the game has taken
    // the press; then steps until `state` comes. Other test programs open windows on the same screen,
    // and one mapped over ours between the aim and the press takes the press: then it is tried again.
    testing::AssertionResult click(GameWindow& game, XPointer& pointer, const std::string& path,
                                   const std::string& state) {
        engine::core::SceneObject* object = game.find(path);
        auto* button = object ? object->getComponent<engine::ui::Button>() : nullptr;
        const auto centre = object ? game.centreInWindowPoints(*object) : std::nullopt;
        if (!button || !centre) return testing::AssertionFailure() << "no button shown at " << path;
        bool pressed = false;
        for (int attempt = 0; attempt < 3 && !pressed; ++attempt) {
            if (!pointer.moveTo(static_cast<int>(centre->x), static_cast<int>(centre->y)))
                return testing::AssertionFailure() << "another window covers " << path;
            game.step();
            pointer.press();
            pressed = game.stepUntil([&] { return button->isPressed(); }, kFrameCap / 3);
            pointer.release();
            pointer.park();
            game.step();
        }
        if (!pressed)
            return testing::AssertionFailure() << "the press at " << path << " never reached the game";
        if (!game.stepUntilState(state, kFrameCap))
            return testing::AssertionFailure()
                   << path << " leaves the game in " << game.state() << ", not " << state;
        game.step(2);
        return testing::AssertionSuccess();
    }
};

TEST_P(ScreenShapesClickWindow, EveryScreenIsReachedByMouseFillsTheWindowAndFitsInIt) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.fixedClock = false;  // the player's clock
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    options.settings = {{"max_level", 9}};
    OPEN_WINDOW_WITH_POINTER(window, folder, options);
    GameWindow& game = *window.game;
    auto& pointer = window.pointer;
    ASSERT_TRUE(game.stepUntilState("MainUI", kFrameCap));
    game.step(2);

    captureScreen(game, "main_menu");
    ASSERT_TRUE(click(game, *pointer, "MainUI/staticticsBtn", "LevelUI"));
    captureScreen(game, "statistics");
    ASSERT_TRUE(click(game, *pointer, "StatisticsUI/backBtn", "MainUI"));
    ASSERT_TRUE(click(game, *pointer, "MainUI/playBtn", "LevelUI"));
    captureScreen(game, "level_select");
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(click(game, *pointer, "LevelUI/startButton[" + std::to_string(i) + "]", "PlayUI"));
        captureScreen(game, "level_" + std::to_string(i + 1));
        ASSERT_TRUE(click(game, *pointer, "PlayUI/mainUIBtn", "MainUI"));
        ASSERT_TRUE(click(game, *pointer, "MainUI/playBtn", "LevelUI"));
    }
    ASSERT_TRUE(click(game, *pointer, "LevelUI/eggsBtn", "PlayUI"));
    captureScreen(game, "egg_level");
}

INSTANTIATE_TEST_SUITE_P(Landscape, ScreenShapesClickWindow,
                         testing::Values(Shape{1600, 1200}, Shape{2400, 1080}), [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

}  // namespace
