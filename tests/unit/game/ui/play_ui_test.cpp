/*
 * Covers the play screen: how a time becomes text, and how the panel fills in its labels, runs its
 * time-up overlay and flashes a penalty. LevelTimeText is checked alone against a table of floats.
 * The other tests run on a whole game with a level already started by SetUp, and they move
 * animations along by stepping frames, so the values they expect depend on how many frames have
 * passed.
 */
#include "src/ui/play_ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ui/level_time_text.h"
#include "unit/game/support/flow_test_support.h"

namespace {

using flow_test::FlowGame;
using game::core::GameState;

struct TimeTextCase {
    // A float on purpose: which way a tie rounds depends on the value the float really holds, and
    // a double would hold another one.
    float time;
    std::string shown;
};
// GoogleTest finds this by the argument's namespace, so it has to stay beside TimeTextCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const TimeTextCase& c, std::ostream* out) {
    *out << c.time << " -> " << c.shown;
}

class PlayUITimeTextTest : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(PlayUITimeTextTest, RoundsTheFloatItIsGivenToTwoPlaces) {
    EXPECT_EQ(game::ui::LevelTimeText(GetParam().time), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Times, PlayUITimeTextTest,
    ::testing::Values(TimeTextCase{60.0f, "60"}, TimeTextCase{59.9f, "59.9"}, TimeTextCase{0.01f, "0.01"},
                      TimeTextCase{0.0f, "0"}, TimeTextCase{59.99f, "59.99"},
                      // Just above the tie in binary (12.3450003), so it rounds up.
                      TimeTextCase{12.345f, "12.35"},
                      // Just below a tie (0.00499999989, 0.0149999997, 2.67499995, 1.00499999).
                      TimeTextCase{0.005f, "0"}, TimeTextCase{0.015f, "0.01"}, TimeTextCase{2.675f, "2.67"},
                      TimeTextCase{1.005f, "1"},
                      // Exact ties in binary go to the even digit.
                      TimeTextCase{0.125f, "0.12"}, TimeTextCase{0.375f, "0.38"}, TimeTextCase{2.5f, "2.5"},
                      // A clock driven below 0 by a penalty still reads sensibly.
                      TimeTextCase{-0.004f, "0"}, TimeTextCase{-3.25f, "-3.25"}));

class PlayUITest : public ::testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.startLevel(6);  // LevelSameColor, target 5
    }

    FlowGame game;
};

TEST_F(PlayUITest, ShowFillsInTheLevelAndHidesTheOverlay) {
    auto& play = game.play();
    EXPECT_EQ(game.state(), GameState::PlayUI);
    // The label counts from 1 while the index counts from 0, so index 6 reads "Level 7".
    EXPECT_EQ(play.levelText->text(), "Level 7");
    EXPECT_EQ(play.targetText->text(), "Make every cell the same colour 5 times");
    EXPECT_EQ(play.timeText->text(), "60");
    EXPECT_EQ(play.timeUpText->text(), "Time's up!");
    EXPECT_FALSE(play.timeUpRoot->activeSelf());

    // Showing the panel again must clear an overlay left over from an earlier time-up.
    play.ShowTimeUp();
    play.Show();
    EXPECT_FALSE(play.timeUpRoot->activeSelf());
}

TEST_F(PlayUITest, TimeUpOverlayScalesInAndGoesAThirdOfASecondAfterItsHide) {
    auto& play = game.play();
    // Two objects take part in the overlay: timeUpRoot is switched on and off, while the
    // background's object is the one that is scaled.
    engine::core::SceneObject& grow = play.timeUpBg->sceneObject();
    play.ShowTimeUp();
    EXPECT_TRUE(play.timeUpRoot->activeSelf());
    EXPECT_EQ(grow.localScale(), (engine::core::Vec3{0, 0, 0}));
    // The scale is caught on its way after 4 frames and has arrived by frame 10, a third of a
    // second in.
    game.steps(4);
    EXPECT_GT(grow.localScale().x, 0.0f);
    EXPECT_LT(grow.localScale().x, 1.0f);
    game.steps(6);
    EXPECT_EQ(grow.localScale(), (engine::core::Vec3{1, 1, 1}));

    // As the time-up sequence does: the overlay's hide, then the whole panel goes.
    const double hiddenAt = game.engine().clock().gameTime();
    play.HideTimeUp();
    play.Hide();
    // The overlay's hide is delayed, so it is still on here, and the delay must run out even
    // though the panel itself is hidden.
    EXPECT_TRUE(play.timeUpRoot->activeSelf());
    while (play.timeUpRoot->activeSelf() && game.engine().clock().gameTime() < hiddenAt + 1) game.steps(1);
    // The loop above gives up after one second of game time, so an overlay that never goes fails
    // here instead of hanging the test.
    EXPECT_FALSE(play.timeUpRoot->activeSelf());
    EXPECT_GE(game.engine().clock().gameTime(), hiddenAt + 0.3);
    // Together with the line above this allows a window of one frame: the overlay goes on the
    // first frame at or after 0.3 seconds.
    EXPECT_LT(game.engine().clock().gameTime(), hiddenAt + 0.3 + 1.0 / 30);
}

TEST_F(PlayUITest, ATimeUpRightAfterAHideKeepsItsOverlay) {
    auto& play = game.play();
    play.ShowTimeUp();
    play.HideTimeUp();
    game.steps(2);
    // Two frames after the hide its 0.3 second delay is still running. The new show must cancel
    // it, or the overlay would vanish during the 30 steps that follow.
    play.ShowTimeUp();
    game.steps(30);
    EXPECT_TRUE(play.timeUpRoot->activeSelf());
}

TEST_F(PlayUITest, PenaltyFlashesTheTimeRedAndFadesBackToWhite) {
    auto& play = game.play();
    play.ShowReduceTime();
    EXPECT_EQ(play.timeBg->colour(), (engine::core::Colour{1, 0, 0, 1}));
    // Red is 1 at both ends of the fade, so progress is read from green, which climbs from 0 to 1.
    // It is between them after 8 frames and done after 16.
    game.steps(8);
    const engine::core::Colour midway = play.timeBg->colour();
    EXPECT_GT(midway.g, 0.0f);
    EXPECT_LT(midway.g, 1.0f);
    game.steps(8);
    EXPECT_EQ(play.timeBg->colour(), (engine::core::Colour{1, 1, 1, 1}));
}

TEST_F(PlayUITest, TheEggLevelIsNamedWhereTheOthersShowTheirNumber) {
    auto& play = game.play();
    // The egg level has no place in the sequence, so it is started with index -1 and its type.
    game.levels().StartLevel(-1, game::core::LevelType::LevelEggs);
    EXPECT_EQ(play.levelText->text(), "Bonus: Egg Smash");
    EXPECT_EQ(play.timeText->text(), "60");

    // A numbered level afterwards must replace the egg level's name.
    game.levels().StartLevel(0, game::core::LevelType::LevelClickOnTheButton);
    EXPECT_EQ(play.levelText->text(), "Level 1");
}

// One language on screen: the level's number and name in the player's language, the fixed names of
// the simplified Chinese game unchanged underneath.
TEST_F(PlayUITest, LevelNumbersAndNamesAreInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* number;  // of sequence index 2
        const char* name;    // of LevelBlewBalloon
    };
    for (const Case& c : {Case{"English", "Level 3", "Pop Balloons"},
                          Case{"Chinese-S", "第3关", "打爆气球"}, Case{"Chinese-T", "第3關", "打爆氣球"}}) {
        // Set before the level starts, so that the label written at the start is already in this
        // language.
        game::foundation::Localization::Instance()->SetLanguage(c.language);
        game.startLevel(2);
        EXPECT_EQ(game.play().levelText->text(), c.number) << c.language;
        const auto* screens = game::ui::UICtrl::Instance();
        EXPECT_EQ(screens->LevelNameOnScreen(game::core::LevelType::LevelBlewBalloon), c.name) << c.language;
        EXPECT_EQ(screens->GetLevelName(game::core::LevelType::LevelBlewBalloon), "打爆气球");
    }
}

}  // namespace
