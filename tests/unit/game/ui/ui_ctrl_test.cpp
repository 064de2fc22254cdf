/*
 * Checks the name and the icon that the controller answers for a level value, one table row per
 * run. Each run builds its own engine and controller, so no case depends on another.
 */
#include "src/ui/ui_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "unit/game/support/screens_test_support.h"

using game::core::LevelType;
using game::ui::UICtrl;

namespace {

// The level is kept as a plain integer, so that a row can also hold a value outside the known
// levels.
struct LevelLook {
    int value;
    std::string name;
    std::string icon;  // the UICtrl field whose picture the level shows
};

class UICtrlLevelLook : public ::testing::TestWithParam<LevelLook> {};

// Each icon field holds its own name, so the answer shows which field was chosen.
TEST_P(UICtrlLevelLook, NameAndIconFollowTheLevelValue) {
    game_test::GameTestEngine game;
    auto* screens = game.engine.activeScene().createObject("UICtrl")->addComponent<UICtrl>();
    screens->clickOnTheButton = "clickOnTheButton";
    screens->blewBallon = "blewBallon";
    screens->eggs = "eggs";
    screens->fourBoxes = "fourBoxes";
    screens->number = "number";
    screens->clock = "clock";
    screens->fastNumber = "fastNumber";
    screens->sameColor = "sameColor";
    screens->same2Big = "same2Big";
    screens->gun = "gun";
    screens->big2Small = "big2Small";

    // The cast lets 11 and -1 reach the controller as if they were levels.
    const auto level = static_cast<LevelType>(GetParam().value);
    EXPECT_EQ(screens->GetLevelName(level), GetParam().name);
    EXPECT_EQ(screens->GetLevelIcon(level), GetParam().icon);
}

// The last two rows sit just outside the range 0 to 10. Both give an empty name and fall back to
// the clickOnTheButton picture, the same one that level 0 shows.
INSTANTIATE_TEST_SUITE_P(
    Levels, UICtrlLevelLook,
    ::testing::Values(LevelLook{0, "疯狂按钮", "clickOnTheButton"}, LevelLook{1, "打爆气球", "blewBallon"},
                      LevelLook{2, "彩蛋", "eggs"}, LevelLook{3, "4个方块", "fourBoxes"},
                      LevelLook{4, "1,2,3,4...", "number"}, LevelLook{5, "钟表", "clock"},
                      LevelLook{6, "数字竞速", "fastNumber"}, LevelLook{7, "相同颜色", "sameColor"},
                      LevelLook{8, "小变大", "same2Big"}, LevelLook{9, "小手枪", "gun"},
                      LevelLook{10, "大变小", "big2Small"}, LevelLook{11, "", "clickOnTheButton"},
                      LevelLook{-1, "", "clickOnTheButton"}));

}  // namespace
