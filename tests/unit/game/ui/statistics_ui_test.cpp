/*
 * Plays finished attempts through the result screen and reads the scores back from the statistics
 * rows, looked up by level type. The first fixture puts the level manager, the UI controller and
 * three panels into one scene and steps the engine once, so that every test starts with bound
 * buttons and loaded scores. A second, smaller fixture fills one score cell directly, with no
 * level flow behind it.
 */
#include "src/ui/statistics_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/game_ctrl.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/ui/main_ui.h"
#include "src/ui/result_ui.h"
#include "src/ui/statistics_item.h"
#include "src/ui/statistics_score_item.h"
#include "src/ui/ui_ctrl.h"
#include "unit/game/support/dialogs_test_support.h"

using game::core::GameCtrl;
using game::core::GameState;
using game::core::LevelManager;
using game::core::LevelType;
using game::ui::StatisticsItem;
using game::ui::StatisticsUI;

namespace {

// The project's statistics, main menu and result templates over a level flow that has read the
// stored scores, with the level icons authored as the main scene does.
class StatisticsUITest : public dialogs_test::DialogsFixture {
protected:
    StatisticsUITest() {
        levels = engine.activeScene().createObject("LevelManager")->addComponent<LevelManager>();
        screens = engine.activeScene().createObject("UICtrl")->addComponent<game::ui::UICtrl>();
        screens->clickOnTheButton = "UI/Art/Level/LevelClickOnTheButton";
        screens->fourBoxes = "UI/Art/Level/Level4Boxs";
        menu = instantiate("UI/Panel/MainUI", canvasObject)->getComponent<game::ui::MainUI>();
        result = instantiate("UI/Panel/ResultUI", canvasObject)->getComponent<game::ui::ResultUI>();
        panel = instantiate("UI/Panel/StatisticsUI", canvasObject)->getComponent<StatisticsUI>();
        // Set before the first engine step, so these references are in place when the panels run
        // their first frame.
        screens->mainUI = menu;
        screens->resultUI = result;
        screens->statisticsUI = panel;
        // The returned controller is dropped; the call is there so that the instance exists before
        // the step below.
        GameCtrl::Instance();
        engine.step();  // panels bind their buttons; the flow reads the stored scores
    }

    // Steps one frame after Show(), so that work the panel leaves to the frame is done before a
    // test looks at it.
    void show() {
        panel->Show();
        engine.step();
    }
    // Searches the rows in order. With no match it records a failure that does not stop the test
    // and answers the first row to keep the reference valid, so the list must not be empty.
    const StatisticsItem& rowOf(LevelType level) const {
        for (const auto& row : panel->Items())
            if (row->GetLevelType() == level) return *row;
        ADD_FAILURE() << "no row";
        return *panel->Items().front();
    }
    // The result screen of an attempt at `level` ending with `score` against a target of 200.
    void finishAttempt(LevelType level, int score) {
        // One component is refilled for each attempt, so a second call overwrites the level and
        // score of the first.
        attempt.levelType = level;
        attempt.targetScore = 200;
        attempt.score = score;
        result->Show(&attempt);
        engine.step();
    }

    LevelManager* levels = nullptr;
    game::ui::UICtrl* screens = nullptr;
    game::ui::MainUI* menu = nullptr;
    game::ui::ResultUI* result = nullptr;
    StatisticsUI* panel = nullptr;
    // Initialised before the constructor body runs, so this object is created ahead of the level
    // manager. It needs only the engine, which the base fixture has already built.
    game::core::LevelBase& attempt =
        *engine.activeScene().createObject("attempt")->addComponent<game::core::LevelBase>();
};

TEST_F(StatisticsUITest, AFreshInstallationShowsTenRowsOfZero) {
    show();
    // Stops the test on a wrong count, because the loop uses the same index for levelSequence.
    ASSERT_EQ(panel->Items().size(), 10u);
    for (size_t i = 0; i < panel->Items().size(); ++i) {
        const StatisticsItem& row = *panel->Items()[i];
        EXPECT_TRUE(row.sceneObject().activeSelf());
        EXPECT_EQ(row.GetLevelType(), levels->levelSequence[i]);
        EXPECT_EQ(row.levelName->text(), screens->LevelNameOnScreen(row.GetLevelType()));
        EXPECT_EQ(row.levelIcon->sprite(), screens->GetLevelIcon(row.GetLevelType()));
        EXPECT_EQ(row.levelScore->text(), "0");
    }
    // The template stays inactive, so that it does not show as an eleventh row.
    EXPECT_FALSE(panel->itemTemplate->sceneObject().activeSelf());
    EXPECT_EQ(panel->titleText->text(),
              game::foundation::Localization::Instance()->GetString("title_statistics"));
    // Two empty strings would also have passed the comparison above.
    EXPECT_FALSE(panel->titleText->text().empty());
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::LevelUI);
}

// With a target of 200, 250 is a win and 150 falls short. The lower score must not replace the 250
// already recorded.
TEST_F(StatisticsUITest, AWinOf250ThenALossOf150OnLevel3Shows250) {
    finishAttempt(LevelType::Level4Boxs, 250);
    show();
    EXPECT_EQ(rowOf(LevelType::Level4Boxs).levelScore->text(), "250");
    // A copy of the list from the first showing, compared at the end to prove that the second
    // showing kept the same row objects.
    const std::vector<engine::core::Ref<StatisticsItem>> rows = panel->Items();

    panel->Hide();
    finishAttempt(LevelType::Level4Boxs, 150);
    show();
    EXPECT_EQ(rowOf(LevelType::Level4Boxs).levelScore->text(), "250");
    // A level that was not played stays at zero, so the score went to the played level alone.
    EXPECT_EQ(rowOf(LevelType::LevelClock).levelScore->text(), "0");
    EXPECT_EQ(panel->Items(), rows) << "rows are made once and reused";
}

TEST_F(StatisticsUITest, BackShowsTheMainMenuAndHidesTheScreenAndItsRows) {
    show();
    tap(*panel->backBtn);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::MainUI);
    // Each row's own active flag is asked, not just whether the panel is hidden.
    for (const auto& row : panel->Items()) EXPECT_FALSE(row->sceneObject().activeSelf());
}

// A dated score cell, outside the statistics rows.
class StatisticsScoreItemTest : public dialogs_test::DialogsFixture {
protected:
    game::ui::StatisticsScoreItem& cell = *instantiate("UI/Item/StatisticsScoreItem", canvasObject)
                                               ->getComponent<game::ui::StatisticsScoreItem>();
};

TEST_F(StatisticsScoreItemTest, ShowsTheScoreTheDateOnTwoLinesAndTheFill) {
    // The leading false marks the cell as filled; 0.4 is the fill of the bar.
    cell.Init(false, 250, 2024, 3, 7, 0.4f);
    EXPECT_EQ(cell.scoreText->text(), "250");
    // Month and day carry no leading zeros: 3 and 7 give "3/7".
    EXPECT_EQ(cell.dateText->text(), "2024\n3/7");
    EXPECT_FLOAT_EQ(cell.barImage->fillAmount(), 0.4f);
}

TEST_F(StatisticsScoreItemTest, AnEmptyCellClearsBothTextsAndTheBarWhateverElseIsGiven) {
    // Filled first, so that the empty call has old texts and an old fill to clear.
    cell.Init(false, 250, 2024, 3, 7, 0.4f);
    cell.Init(true, 99, 2030, 12, 31, 1);
    EXPECT_EQ(cell.scoreText->text(), "");
    EXPECT_EQ(cell.dateText->text(), "");
    EXPECT_FLOAT_EQ(cell.barImage->fillAmount(), 0);
}

}  // namespace
