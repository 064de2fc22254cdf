/*
 * Tests the level select screen: which cells are open or passed, what they show, what their
 * buttons do and how the screen fits on phones. The fixture builds the level manager with its
 * sequence, two startable levels and the UI controller before it instantiates the panel. Tests set
 * maxOpenLevel and call Show, which fills the cells from the sequence. Cells are created at the
 * first show and reused later. Taps are judged by the manager's current level, the panel's
 * visibility and the sounds played.
 */
#include "src/ui/level_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"

#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/ui/level_item.h"
#include "src/ui/main_ui.h"
#include "src/ui/ui_ctrl.h"
#include "unit/game/support/screen_sounds.h"
#include "unit/game/support/screens_test_support.h"
#include "unit/support/screen_box.h"

using game::core::GameCtrl;
using game::core::GameState;
using game::core::LevelManager;
using game::core::LevelType;
using game::ui::LevelItem;
using game::ui::LevelUI;
using test_support::ScreenBox;
using test_support::screenBoxOf;

namespace {

// The project's level select template over a level flow with the sequence built, the icons authored
// as the main scene does, and one level object (the first of the sequence) to start.
class LevelUITest : public screens_test::ScreensFixture {
protected:
    // The screen size is a parameter so that the layout tests can run the same setup on other
    // phones.
    explicit LevelUITest(engine::core::Vec2 screen = {750, 1334}) : ScreensFixture(screen) {
        game.useProjectResources();
        levels = engine.activeScene().createObject("LevelManager")->addComponent<LevelManager>();
        // The sequence has to exist before the panel is shown, because the cells are filled from
        // it.
        levels->InitLevelSequence();
        firstLevel =
            engine.activeScene().createObject("LevelClickOnTheButton")->addComponent<game::core::LevelBase>();
        // Both level objects start inactive, so finding one active later proves that the level was
        // started.
        firstLevel->sceneObject().setActive(false);
        levels->levelClickOnTheButton = firstLevel;
        eggLevel = engine.activeScene().createObject("LevelEggs")->addComponent<game::core::LevelBase>();
        eggLevel->sceneObject().setActive(false);
        levels->levelEggs = eggLevel;

        auto* screens = engine.activeScene().createObject("UICtrl")->addComponent<game::ui::UICtrl>();
        // The icons get a placeholder name first, then the first level and the gun get real paths;
        // the gun's path is what a later test expects on its cell.
        for (std::string* icon :
             {&screens->clickOnTheButton, &screens->blewBallon, &screens->eggs, &screens->fourBoxes,
              &screens->number, &screens->clock, &screens->fastNumber, &screens->sameColor,
              &screens->same2Big, &screens->gun, &screens->big2Small})
            *icon = "icon";
        screens->clickOnTheButton = "UI/Art/Level/LevelClickOnTheButton";
        screens->gun = "UI/Art/Level/LevelGun";
        panel = instantiate("UI/Panel/LevelUI", canvasObject)->getComponent<LevelUI>();
        screens->levelUI = panel;
        GameCtrl::Instance();
        engine.step();  // the panel binds its buttons; the flow controller has started
    }

    // Shows the screen for a given progress. The level has to be set before Show, which is when
    // the cells take their open and passed marks. The step afterwards is needed before tapping
    // cells that were only just created.
    void showWithMaxLevel(int maxLevel) {
        levels->maxOpenLevel = maxLevel;
        panel->Show();
        engine.step();  // new cells bind their buttons
    }

    // Lists the open cells by the number the player sees. An id counts from zero, so id 0 is
    // reported as 1. A cell counts as open when its lock picture is inactive.
    std::vector<int> openCells() const {
        std::vector<int> open;
        for (const auto& cell : panel->Items())
            if (!cell->lockImage->sceneObject().activeSelf()) open.push_back(cell->id + 1);
        return open;
    }
    // Lists the passed cells in the same one-based numbers, judged by their pass mark.
    std::vector<int> passedCells() const {
        std::vector<int> passed;
        for (const auto& cell : panel->Items())
            if (cell->passObject->activeSelf()) passed.push_back(cell->id + 1);
        return passed;
    }

    LevelManager* levels = nullptr;
    game::core::LevelBase* firstLevel = nullptr;
    game::core::LevelBase* eggLevel = nullptr;
    LevelUI* panel = nullptr;
};

TEST_F(LevelUITest, AFreshInstallationShowsTenCellsWithOnlyTheFirstOpen) {
    showWithMaxLevel(0);
    ASSERT_EQ(panel->Items().size(), 10u);
    std::vector<std::string> numbers;
    for (const auto& cell : panel->Items()) numbers.push_back(cell->idText->text());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // With maxOpenLevel 0 only id 0 is open, and nothing is passed yet.
    EXPECT_EQ(openCells(), std::vector<int>{1});
    EXPECT_EQ(passedCells(), std::vector<int>{});

    // A locked cell shows its lock in place of the icon; the template stays hidden.
    EXPECT_FALSE(panel->Items()[1]->iconImage->sceneObject().activeSelf());
    EXPECT_TRUE(panel->Items()[0]->iconImage->sceneObject().activeSelf());
    EXPECT_FALSE(panel->levelItemTemplate->sceneObject().activeSelf());
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::LevelUI);
    EXPECT_EQ(panel->titleText->text(), game::foundation::Localization::Instance()->GetString("title_level"));
}

// The cells' names are in the player's language; the fixed names stay as they are underneath.
TEST_F(LevelUITest, CellNamesAreInThePlayersLanguage) {
    // The expected names of the gun level, which is at index 8 of the sequence and so is the ninth
    // cell.
    const std::pair<const char*, const char*> names[] = {
        {"English", "Pistol"}, {"Chinese-S", "小手枪"}, {"Chinese-T", "小手槍"}};
    for (const auto& [language, gun] : names) {
        // The language is switched before the show because the cells take their names while being
        // filled.
        game::foundation::Localization::Instance()->SetLanguage(language);
        showWithMaxLevel(9);
        EXPECT_EQ(panel->Items()[8]->nameText->text(), gun) << language;
        EXPECT_EQ(panel->Items()[0]->nameText->text(),
                  game::foundation::Localization::Instance()->GetString("level_name_LevelClickOnTheButton"));
        // Hidden again so that the next language begins with a fresh show.
        panel->Hide();
    }
    // The last language set was "Chinese-T", yet the controller still gives the simplified name:
    // GetLevelName does not follow the language.
    EXPECT_EQ(game::ui::UICtrl::Instance()->GetLevelName(LevelType::LevelGun), "小手枪");
}

// Progress and the cell numbers expected for it. A cell is open when its id is at most maxLevel
// and passed when its id is below it. For maxLevel 3, ids 0 to 3 are open, shown as 1 to 4, and
// ids 0 to 2 are passed, shown as 1 to 3.
struct UnlockCase {
    int maxLevel;
    std::vector<int> open;
    std::vector<int> passed;
};

class LevelUIUnlocking : public LevelUITest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUIUnlocking, OpenAndPassedMarksFollowTheHighestUnlockedLevel) {
    showWithMaxLevel(GetParam().maxLevel);
    EXPECT_EQ(openCells(), GetParam().open);
    EXPECT_EQ(passedCells(), GetParam().passed);
}

// The second case is one past the last id, 9. The last cell then counts as passed too, and no
// eleventh cell is expected.
INSTANTIATE_TEST_SUITE_P(
    MaxLevels, LevelUIUnlocking,
    ::testing::Values(UnlockCase{3, {1, 2, 3, 4}, {1, 2, 3}},
                      UnlockCase{10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));

TEST_F(LevelUITest, CellsShowTheSequencesLevelsAndAreReusedWhenShownAgain) {
    showWithMaxLevel(0);
    // The address is kept so that later shows can be proved to reuse this very cell and not make
    // an equal one.
    const LevelItem* gunCell = panel->Items()[8].get();
    EXPECT_EQ(gunCell->GetLevelType(), LevelType::LevelGun);
    game::foundation::Localization::Instance()->SetLanguage("Chinese-S");
    // Shown a second time without a Hide in between: the existing cells are filled anew, so the
    // name follows the new language.
    showWithMaxLevel(0);
    EXPECT_EQ(gunCell->nameText->text(), "小手枪");
    EXPECT_EQ(gunCell->iconImage->sprite(), "UI/Art/Level/LevelGun");
    EXPECT_EQ(gunCell->sceneObject().parent(), panel->itemGridTsf.get());

    panel->Hide();
    // Hiding the screen deactivates the cells themselves, not just the root above them.
    EXPECT_FALSE(gunCell->sceneObject().activeSelf());
    showWithMaxLevel(9);
    ASSERT_EQ(panel->Items().size(), 10u);
    EXPECT_EQ(panel->Items()[8].get(), gunCell);
    EXPECT_TRUE(gunCell->sceneObject().activeSelf());
    EXPECT_TRUE(gunCell->IsOpen()) << "a cell unlocked since the last show is open at once";
    // Still ten children after three shows, so none of them left extra cells behind in the grid.
    EXPECT_EQ(panel->itemGridTsf->childCount(), 10u);
}

TEST_F(LevelUITest, TappingALockedCellDoesNothingAndPlaysNoSound) {
    showWithMaxLevel(0);
    tap(*panel->Items()[1]->startButton);
    EXPECT_TRUE(screens_test::audibleEffects().empty());
    EXPECT_TRUE(panel->IsShow());
    // No level has been started in this test, so the manager has no current one.
    EXPECT_EQ(levels->LevelBase(), nullptr);
}

TEST_F(LevelUITest, TappingAnOpenCellStartsItsLevelAndHidesTheScreen) {
    showWithMaxLevel(0);
    tap(*panel->Items()[0]->startButton);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_EQ(levels->LevelBase(), firstLevel);
    // The index of the level in the sequence, which for the first cell is 0.
    EXPECT_EQ(levels->curLevel, 0);
    EXPECT_TRUE(firstLevel->sceneObject().activeSelf());
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->Items()[0]->sceneObject().activeSelf());
}

TEST_F(LevelUITest, CellsStandOnTheGridAsSoonAsTheScreenShows) {
    // showWithMaxLevel is not used here because it runs a frame, and this test is about the time
    // before one.
    levels->maxOpenLevel = 0;
    panel->Show();
    // The centre of a cell's start button on the screen, computed on each call.
    const auto centre = [&](int i) {
        return engine::ui::RectTransform::of(
                   panel->Items()[static_cast<size_t>(i)]->startButton->sceneObject())
            .screenCentre();
    };
    // Cells 0 and 1 differ across and cells 0 and 3 differ in height. If the grid were not yet
    // laid out, the cells could share one place and both checks would fail.
    EXPECT_GT(centre(1).x, centre(0).x);
    EXPECT_GT(centre(3).y, centre(0).y);

    // A tap aimed at the first cell before any frame has laid the screen out lands on it.
    tap(*panel->Items()[0]->startButton);
    EXPECT_EQ(levels->LevelBase(), firstLevel);
}

TEST_F(LevelUITest, TheEggButtonStartsTheEggLevelOutsideTheSequenceEvenOnAFreshInstallation) {
    showWithMaxLevel(0);
    // The label is read from the localization and checked not to be empty, so that two empty texts
    // cannot pass as equal.
    const std::string label = game::foundation::Localization::Instance()->GetString("level_eggs");
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(panel->eggsText->text(), label);

    tap(*panel->eggsBtn);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_EQ(levels->LevelBase(), eggLevel);
    EXPECT_EQ(eggLevel->levelType, LevelType::LevelEggs);
    EXPECT_EQ(levels->curLevel, -1) << "an id no index of the sequence has";
    EXPECT_TRUE(eggLevel->sceneObject().activeSelf());
    EXPECT_FALSE(panel->IsShow());
    // Starting the egg level must not unlock anything, so progress stays at 0.
    EXPECT_EQ(levels->maxOpenLevel, 0);
    EXPECT_EQ(levels->levelSequence.size(), 10u) << "the sequence stays as it is";
}

TEST_F(LevelUITest, TheBackButtonReturnsToTheMainMenu) {
    auto* menu = instantiate("UI/Panel/MainUI", canvasObject)->getComponent<game::ui::MainUI>();
    // The fixture builds no main menu, so this test adds one and registers it with the controller
    // before the back button is tapped.
    game::ui::UICtrl::Instance()->mainUI = menu;
    showWithMaxLevel(0);
    tap(*panel->backBtn);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_FALSE(panel->IsShow());
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::MainUI);
}

// One phone screen in pixels, with the canvas setting that goes with it.
struct ScreenCase {
    float width, height;
    float match;  // as the canvas adaptation leaves it for this screen
};
// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in its messages; without it the struct would appear as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " match " << c.match;
}

// The panel on a phone screen, the canvas scaled from the 750 x 1334 reference.
class LevelUILayout : public LevelUITest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // GetParam can already be used here because GoogleTest sets the parameter before it constructs
    // the fixture. The base class needs the size at once, to create the screen.
    LevelUILayout() : LevelUITest({GetParam().width, GetParam().height}) {
        scaler->setReferenceResolution({750, 1334});
        scaler->setMatch(GetParam().match);
    }
};

TEST_P(LevelUILayout, TheEggButtonSitsOnScreenBelowEveryCellAndItsLabelFitsInEachLanguage) {
    showWithMaxLevel(0);
    // Applies the scaler settings and positions to the layout before any box is measured.
    engine.service<engine::ui::CanvasRegistry>().updateLayout();
    const ScreenBox button = screenBoxOf(panel->eggsBtn->sceneObject());
    EXPECT_GE(button.left, 0);
    EXPECT_LE(button.right, GetParam().width);
    EXPECT_LE(button.bottom, GetParam().height);
    // Screen y grows downwards in these boxes, so a cell is above the button when its bottom is
    // less than the button's top.
    for (const auto& cell : panel->Items())
        EXPECT_LT(screenBoxOf(cell->sceneObject()).bottom, button.top) << "cell " << cell->id + 1;

    // The label's room in canvas units, against its widest text.
    const engine::ui::Text& label = *panel->eggsText;
    // The width is in canvas units, the same units as the font size, so the comparison does not
    // depend on the screen's scale.
    const float room = engine::ui::RectTransform::of(label.sceneObject()).rect().width();
    engine::render::TextLayout fonts;
    engine::render::TextStyle style;
    // The style takes a whole size, so any fraction in the label's font size is dropped. Size and
    // weight are copied from the label, since both change the measured width.
    style.size = static_cast<int>(label.fontSize());
    style.bold = label.bold();
    auto* texts = game::foundation::Localization::Instance();
    for (const char* language : {"English", "Chinese-S", "Chinese-T"}) {
        texts->SetLanguage(language);
        const std::string text = texts->GetString("level_eggs");
        EXPECT_FALSE(text.empty()) << language;
        EXPECT_LE(fonts.measure(text, style).width, room) << language << ": " << text;
    }
}

// The first screen is exactly half the reference, so width and height both give a scale of 0.5.
// The second scales by 1080 / 750 = 1.44, which leaves a canvas 750 wide and 1625 high. The third
// scales by 1920 / 1334, about 1.439, so its canvas is about 750.4 wide.
INSTANTIATE_TEST_SUITE_P(Phones, LevelUILayout,
                         ::testing::Values(ScreenCase{375, 667, 0.5f},   // the reference shape
                                           ScreenCase{1080, 2340, 0},    // a tall phone scales with its width
                                           ScreenCase{1080, 1920, 1}));  // a broader one with its height

}  // namespace
