#include "src/levels/level_click_on_the_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/levels/level_components.h"
#include "unit/game/support/level_test_support.h"
#include "unit/support/screen_box.h"

using game::core::GameCtrl;
using game::core::GameState;
using game::core::LevelManager;
using game::core::LevelType;
using game::levels::LevelClickOnTheButton;

namespace {

void registerTypes() {
    auto& types = engine::core::ComponentTypes::global();
    engine::ui::registerComponentTypes(types);
    game::levels::registerLevelComponents(types);
}

// The level from its template, wired into the level flow controller as the main scene wires it, with
// the English texts.
class LevelClickOnTheButtonTest : public level_test::PointerFixture {
protected:
    static void SetUpTestSuite() { registerTypes(); }

    void SetUp() override {
        engine::log::Capture log;
        engine::core::SceneObject* root = engine().service<engine::resources::ResourceService>().instantiate(
            "UI/Panel/LevelClickOnTheButton", canvasObject);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(log.errors().empty()) << log.errors().front();
        level = root->getComponent<LevelClickOnTheButton>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->button && level->buttonText && level->clickTimesText);
        EXPECT_FALSE(root->activeSelf()) << "a level shows only when it is started";
        game::foundation::Localization::Instance()->SetLanguage("English");
        manager = LevelManager::Instance();
        manager->levelClickOnTheButton = level;
        // The flow's scene start (stored progress, menus) is not part of this fixture: only its state is.
        GameCtrl::Instance()->setEnabled(false);
        steps(1);
    }

    // What the level select does, then the play screen becoming current (it is not part of this fixture).
    void startAttempt() {
        manager->StartLevel(0, LevelType::LevelClickOnTheButton);
        GameCtrl::Instance()->gameState = GameState::PlayUI;
    }
    engine::core::Vec2 buttonCentre() { return centreOf(level->button->sceneObject()); }
    std::string counter() { return level->clickTimesText->text(); }

    // The clock after `stepsTaken` countdown steps from the full 60, in the controller's float arithmetic.
    static float clockAfter(int stepsTaken) {
        float t = 60;
        for (int i = 0; i < stepsTaken; ++i) t = std::max(t - 0.01f, 0.0f);
        return t;
    }

    LevelClickOnTheButton* level = nullptr;
    LevelManager* manager = nullptr;
};

}  // namespace

TEST_F(LevelClickOnTheButtonTest, AStartedLevelShowsItsCaptionAndACountOfZero) {
    level->score = 12;
    startAttempt();
    EXPECT_EQ(counter(), "Taps: 0");
    steps(1);
    EXPECT_EQ(level->buttonText->text(), "TAP!");
    steps(60);
    EXPECT_FALSE(manager->isPlaying) << "showing the level does not start the clock";
    EXPECT_EQ(manager->curLevelTime, 60.0f);
}

TEST_F(LevelClickOnTheButtonTest, TheFirstTapStartsTheClockOnceAndEveryTapScores) {
    startAttempt();
    tap(buttonCentre());
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(counter(), "Taps: 1");
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->curLevelTime, clockAfter(1)) << "59.99 right after the first tap";

    // Ten more taps are twenty frames: one countdown step each, so no second chain was started.
    for (int i = 0; i < 10; ++i) tap(buttonCentre());
    EXPECT_EQ(level->score, 11);
    EXPECT_EQ(counter(), "Taps: 11");
    EXPECT_EQ(manager->curLevelTime, clockAfter(21));
}

TEST_F(LevelClickOnTheButtonTest, EveryTapPlaysTheTapSound) {
    startAttempt();
    tap(buttonCentre());
    ASSERT_EQ(playing("Audio_btn2"), 1);
    tap(buttonCentre());
    EXPECT_EQ(playing("Audio_btn2"), 2) << "0.12 s each: the two overlap on two channels";
    for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels) {
        if (!channel->isPlaying()) continue;
        EXPECT_FALSE(channel->loop());
        EXPECT_FLOAT_EQ(channel->volume(), 1.0f);
    }
}

TEST_F(LevelClickOnTheButtonTest, ATapCountsOnlyAsAClickOnTheShownButton) {
    tap(buttonCentre());  // not started: the level is not shown
    EXPECT_EQ(level->score, 0);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(playing("Audio_btn2"), 0);

    startAttempt();
    down(buttonCentre());
    EXPECT_EQ(level->score, 0) << "the press alone is not a tap";
    moveTo({20, 20});
    up({20, 20});
    EXPECT_EQ(level->score, 0) << "released off the button";
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(manager->curLevelTime, 60.0f);

    tap(buttonCentre());
    EXPECT_EQ(level->score, 1);
    level->sceneObject().setActive(false);  // another level was started
    tap(buttonCentre());
    EXPECT_EQ(level->score, 1);
}

TEST_F(LevelClickOnTheButtonTest, ReplayingClearsTheCountAndWaitsForANewFirstTap) {
    startAttempt();
    for (int i = 0; i < 3; ++i) tap(buttonCentre());
    startAttempt();
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(counter(), "Taps: 0");
    EXPECT_FALSE(manager->isPlaying);
    steps(5);
    EXPECT_EQ(manager->curLevelTime, 60.0f);

    tap(buttonCentre());
    EXPECT_EQ(counter(), "Taps: 1");
    EXPECT_EQ(manager->curLevelTime, clockAfter(1));
    steps(4);
    EXPECT_EQ(manager->curLevelTime, clockAfter(5));
}

// The template under a full-screen play area on a canvas scaled from the 750 x 1334 reference.
struct Screen {
    float width, height, match;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " match " << s.match;
}

class LevelClickOnTheButtonLayout : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() { registerTypes(); }
};

TEST_P(LevelClickOnTheButtonLayout, FitsBelowThePlayScreensBarAndOnScreen) {
    using test_support::ScreenBox;
    using test_support::screenBoxOf;
    const Screen s = GetParam();
    game_test::GameTestEngine game;
    game.useProjectResources();
    engine::ui::CanvasScaler* scaler = nullptr;
    engine::core::SceneObject* root = level_test::instantiateOnPhone(
        game.engine, "UI/Panel/LevelClickOnTheButton", {s.width, s.height}, s.match, &scaler);
    ASSERT_NE(root, nullptr);
    auto* level = root->getComponent<LevelClickOnTheButton>();
    const float scale = scaler->scaleFor({s.width, s.height});

    const ScreenBox button = screenBoxOf(level->button->sceneObject());
    const ScreenBox caption = screenBoxOf(level->buttonText->sceneObject());
    const ScreenBox count = screenBoxOf(level->clickTimesText->sceneObject());

    EXPECT_GE(button.left, 0);
    EXPECT_LE(button.right, s.width);
    EXPECT_LE(button.bottom, s.height);
    EXPECT_GE(caption.left, button.left);
    EXPECT_LE(caption.right, button.right);
    EXPECT_GT(caption.top, button.top);
    EXPECT_LT(caption.bottom, button.bottom);
    EXPECT_LE(count.bottom, button.top) << "the counter sits above the button";
    // The play screen's bar (menu button, clock, level number and goal) takes the top 300 units.
    EXPECT_GE(count.top, 300 * scale);
    // The button stays a big target: at least 40 % of the screen's width.
    EXPECT_GE(button.right - button.left, 0.4f * s.width);
}

INSTANTIATE_TEST_SUITE_P(LevelClickOnTheButton, LevelClickOnTheButtonLayout,
                         ::testing::Values(Screen{375, 667, 0}, Screen{1080, 2340, 0}, Screen{1080, 2340, 1},
                                           Screen{375, 667, 1}));
