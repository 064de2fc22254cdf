/*
 * Plays attempts up to the result screen and checks what the player sees there, what is stored and
 * reported, and where the buttons lead. A test fills the stored settings first, then starts the
 * game, starts a level, writes a score straight onto it and shows the result for it; the order
 * matters, since the score belongs to the level that the start made current. One parameterised
 * test covers wins and losses at a single level, and the rest cover the buttons and the egg level,
 * which lies outside the sequence.
 */
#include "src/ui/result_ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "unit/game/support/flow_test_support.h"

namespace {

using flow_test::FlowGame;
using game::core::GameState;
using game::core::LevelType;
using game::platform::AnalyticsEvent;
using game::platform::AnalyticsEventKind;

// A win's tip ends in one of these lines; the tests accept whichever comes, so the set has to
// match the game's texts exactly.
const std::set<std::string> kPraise{"Lightning fingers!", "Unstoppable!", "What a reaction!", "Brilliant!",
                                    "You're a natural!"};
const std::set<std::string> kLoseTips{
    "Keep a steady rhythm instead of tapping wildly.",
    "The clock starts with your first move, so get ready before it.",
    "Use both hands wherever the level lets you.",
    "Keep an eye on the target and pace yourself.",
    "So close! One more try?",
};

// The result screen opened straight after an attempt at `index` that scored `score`.
class ResultUITest : public ::testing::Test {
protected:
    // Needs game.start() beforehand. The score is set by hand, so no level has to be played to
    // reach an outcome.
    void open(int index, int score) {
        game.startLevel(index);
        game.current().score = score;
        game.result().Show(&game.current());
    }

    FlowGame game;
};

// The fields from storedBest on have defaults, so a winning case can leave out the shortfall,
// which is compared only after a loss.
struct OutcomeCase {
    std::string name;
    int maxLevel;  // stored before the attempt
    int score;     // at LevelBlewBalloon (index 1, target 10)
    bool won;
    std::string headline;
    std::string tipStart;  // the tip up to its praise line, or empty for a loss
    std::string logLine;
    int storedBest = 0;     // the best score held for the level before the attempt
    std::string scoreLine;  // under the headline
    bool newBest = false;
    std::string shortfall;  // shown after a loss only
};
// GoogleTest finds this by its name and argument type, and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResultUIOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ResultUIOutcomeTest, HeadlineTipButtonsSoundAndReport) {
    const OutcomeCase& c = GetParam();
    FlowGame game;
    game.settings().setInt("max_level", c.maxLevel);
    // With 0 the key is not written at all, which stands for a level that has no best score yet.
    if (c.storedBest > 0) game.settings().setInt("LevelBlewBalloon", c.storedBest);
    game.start();
    game.startLevel(1);
    game.current().score = c.score;
    // Opened only after the level has started, so the expected line must come from showing the
    // result.
    engine::log::Capture log;
    game.result().Show(&game.current());

    auto& result = game.result();
    EXPECT_TRUE(result.IsShow());
    EXPECT_EQ(game.state(), GameState::ResultUI);
    EXPECT_TRUE(log.contains(c.logLine));
    EXPECT_EQ(result.resultText->text(), c.headline);
    const std::string tip = result.resultTipText->text();
    if (c.won) {
        // Searching backwards from position 0 tests for a prefix. It has to be an ASSERT, because
        // substr throws when the tip is shorter than the start. For "You scored 12.\n" the first
        // 15 characters are cut off and the remainder must be a praise line.
        ASSERT_EQ(tip.rfind(c.tipStart, 0), 0u) << tip;
        EXPECT_EQ(kPraise.count(tip.substr(c.tipStart.size())), 1u) << tip;
    } else {
        EXPECT_EQ(kLoseTips.count(tip), 1u) << tip;
    }
    EXPECT_EQ(result.scoreLineText->text(), c.scoreLine);
    EXPECT_EQ(result.newBestText->sceneObject().activeSelf(), c.newBest);
    if (c.newBest) {
        EXPECT_EQ(result.newBestText->text(), "New best!");
    }
    EXPECT_EQ(result.shortfallText->sceneObject().activeSelf(), !c.won);
    if (!c.won) {
        EXPECT_EQ(result.shortfallText->text(), c.shortfall);
    }
    EXPECT_EQ(result.burst->playing(), c.won);
    EXPECT_EQ(result.nextBtn->sceneObject().activeSelf(), c.won);
    EXPECT_TRUE(result.replayBtn->sceneObject().activeSelf());
    EXPECT_TRUE(result.mainBtn->sceneObject().activeSelf());
    EXPECT_EQ(game.playingClips(), (std::vector<std::string>{c.won ? "win" : "lose"}));
    // One event for the start of the attempt and one for its outcome; a result reported twice
    // would make three.
    ASSERT_EQ(game.analytics->events.size(), 2u);
    EXPECT_EQ(
        game.analytics->events.back(),
        (AnalyticsEvent{c.won ? AnalyticsEventKind::LevelFinished : AnalyticsEventKind::LevelFailed, "1"}));
    // Only a win can unlock: a loss leaves the stored value as it was.
    EXPECT_EQ(game.settings().getInt("max_level", 0), c.won ? std::max(c.maxLevel, 2) : c.maxLevel);
}

// The target is 10, and reaching it exactly wins. A win at index 1 raises max_level from 1 to 2
// and leaves a stored 2 alone. A best counts as new only when it is beaten: 12 over 11 does, 12
// over 12 does not. A loss shows score and target with the difference, so 9 gives "9 / 10" and "1
// to go", even when a best of 40 is stored.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultUIOutcomeTest,
    ::testing::Values(
        // The first win of the highest unlocked level unlocks the next one.
        OutcomeCase{"FirstWinUnlocks", 1, 10, true, "Level Complete",
                    "You scored 10 and unlocked the next level!\n", "targetS:10 score:10  result:True", 0,
                    "Best: 10", true},
        // A level won before unlocks nothing new.
        OutcomeCase{"WinAgain", 2, 12, true, "Level Complete", "You scored 12.\n",
                    "targetS:10 score:12  result:True", 11, "Best: 12", true},
        // A win under the best held shows that best, and no new one.
        OutcomeCase{"WinUnderTheBest", 2, 12, true, "Level Complete", "You scored 12.\n",
                    "targetS:10 score:12  result:True", 30, "Best: 30", false},
        OutcomeCase{"WinEqualToTheBest", 2, 12, true, "Level Complete", "You scored 12.\n",
                    "targetS:10 score:12  result:True", 12, "Best: 12", false},
        OutcomeCase{"OneShort", 1, 9, false, "Target Missed", "", "targetS:10 score:9  result:False", 0,
                    "9 / 10", false, "1 to go"},
        OutcomeCase{"NothingScored", 5, 0, false, "Target Missed", "", "targetS:10 score:0  result:False", 40,
                    "0 / 10", false, "10 to go"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& outcome) { return outcome.param.name; });

// Index 9 has no level after it, index 8 does. Both results use the same screen, so the button
// hidden the first time must be switched on again.
TEST_F(ResultUITest, NextButtonStaysHiddenAfterTheLastLevelAndReturnsAfterALaterWin) {
    game.settings().setInt("max_level", 9);
    game.start();
    open(9, 28);
    EXPECT_FALSE(game.result().nextBtn->sceneObject().activeSelf());
    game.result().Hide();
    open(8, 1600);
    EXPECT_TRUE(game.result().nextBtn->sceneObject().activeSelf());
}

TEST_F(ResultUITest, ReplayStartsTheSameLevelAndHidesOnlyOnceItIsSetUp) {
    game.settings().setInt("max_level", 3);
    game.start();
    open(3, 200);
    auto& level = game.level(LevelType::LevelNumber);
    // Stays false if the callback never runs, so that fails the test as well. The qualified call
    // below runs the base panel's Show alone, which sets the callback without going through the
    // result screen's own handling of an attempt.
    bool playReadyAtHide = false;
    // The panel's hide callback sees the state the new attempt left behind.
    game.result().BasePanelUI::Show(
        [&] { playReadyAtHide = game.play().IsShow() && game.state() == GameState::PlayUI; });

    game.tap(game.result().replayBtn);
    EXPECT_TRUE(playReadyAtHide);
    EXPECT_FALSE(game.result().IsShow());
    EXPECT_EQ(game.levels().curLevel, 3);
    EXPECT_EQ(game.levels().LevelBase(), &level);
    // One reset from open() and one from the replay.
    EXPECT_EQ(level.resets, 2);
    EXPECT_EQ(game.play().timeText->text(), "60");
    EXPECT_EQ(game.analytics->events.back(), (AnalyticsEvent{AnalyticsEventKind::LevelStarted, "3"}));
}

TEST_F(ResultUITest, NextStartsTheFollowingLevelOfTheSequence) {
    game.start();
    open(0, 300);
    game.tap(game.result().nextBtn);
    EXPECT_FALSE(game.result().IsShow());
    EXPECT_EQ(game.levels().curLevel, 1);
    EXPECT_EQ(game.levels().LevelBase(), &game.level(LevelType::LevelBlewBalloon));
    // The label counts levels from one while curLevel counts from zero, so index 1 reads "Level
    // 2".
    EXPECT_EQ(game.play().levelText->text(), "Level 2");
    EXPECT_EQ(game.state(), GameState::PlayUI);
}

TEST_F(ResultUITest, ALevelThatCannotStartLeavesTheResultUp) {
    game.start();
    open(0, 300);
    game.levels().levelBlewBalloon = {};  // its object is missing
    {
        // The capture covers just the tap that is expected to fail, and ends before the way back
        // to the menu is tried.
        engine::log::Capture quiet;
        game.tap(game.result().nextBtn);
    }
    EXPECT_TRUE(game.result().IsShow()) << "no empty screen: the player can still go back";
    game.tap(game.result().mainBtn);
    EXPECT_EQ(game.state(), GameState::MainUI);
}

TEST_F(ResultUITest, MenuButtonReturnsToTheMainMenu) {
    game.start();
    open(2, 0);
    game.tap(game.result().mainBtn);
    EXPECT_FALSE(game.result().IsShow());
    EXPECT_TRUE(game.menu().IsShow());
    EXPECT_EQ(game.state(), GameState::MainUI);
    EXPECT_EQ(game.levels().curLevel, 2) << "no new attempt";
}

// The play screen is shown again before the tap, so the test cannot pass merely because the button
// was hidden.
TEST_F(ResultUITest, ButtonsBehindTheScreenAreBlocked) {
    game.start();
    open(1, 0);
    // The play screen's menu button lies under the result screen's backdrop.
    game.play().Show();
    game.tap(game.play().mainUIBtn);
    EXPECT_FALSE(game.menu().IsShow());
    EXPECT_TRUE(game.result().IsShow());
}

// The egg level is started outside the sequence, as the level select does.
void openEggResult(FlowGame& game, int eggs) {
    game.menu().Hide();
    game.levels().StartLevel(-1, LevelType::LevelEggs);
    game.current().score = eggs;
    game.result().Show(&game.current());
}

TEST(ResultUIEggs, AnEggAttemptAlwaysEndsDoneWithItsCountAndStoresNothing) {
    for (const int eggs : {0, 7}) {
        SCOPED_TRACE(eggs);
        FlowGame game;
        game.settings().setInt("max_level", 3);
        game.start();
        // Taken after start(), so anything written at launch is not counted against the attempt.
        // Comparing all entries also catches a key that was newly added.
        const auto storedBefore = game.settings().entries();
        openEggResult(game, eggs);

        auto& result = game.result();
        EXPECT_TRUE(result.IsShow());
        EXPECT_EQ(game.state(), GameState::ResultUI);
        EXPECT_EQ(result.resultText->text(), "Level Complete");
        EXPECT_EQ(result.resultTipText->text(), "Eggs smashed: " + std::to_string(eggs));
        EXPECT_FALSE(result.nextBtn->sceneObject().activeSelf()) << "the egg level has no next level";
        EXPECT_TRUE(result.replayBtn->sceneObject().activeSelf());
        EXPECT_TRUE(result.mainBtn->sceneObject().activeSelf());
        EXPECT_EQ(game.playingClips(), std::vector<std::string>{"win"});
        EXPECT_EQ(game.analytics->events.back(), (AnalyticsEvent{AnalyticsEventKind::LevelFinished, "-1"}));
        EXPECT_EQ(game.settings().entries(), storedBefore) << "no best score, no unlocking";
        EXPECT_EQ(game.levels().maxOpenLevel, 3);
        EXPECT_EQ(game.levels().GetLevelScore(LevelType::LevelEggs), 0);
    }
}

TEST(ResultUIEggs, AfterAWinTheEggResultStillHidesTheNextButton) {
    FlowGame game;
    game.start();
    game.startLevel(0);
    game.current().score = 300;
    game.result().Show(&game.current());
    // Confirms that the button was on, without which the last check would prove nothing about the
    // egg result switching it off.
    ASSERT_TRUE(game.result().nextBtn->sceneObject().activeSelf());
    game.result().Hide();
    openEggResult(game, 3);
    EXPECT_FALSE(game.result().nextBtn->sceneObject().activeSelf());
}

TEST(ResultUIEggs, ReplayStartsTheEggLevelAgain) {
    FlowGame game;
    game.start();
    openEggResult(game, 4);
    auto& eggs = game.level(LevelType::LevelEggs);
    engine::log::Capture log;
    game.tap(game.result().replayBtn);
    EXPECT_FALSE(game.result().IsShow());
    EXPECT_EQ(game.levels().LevelBase(), &eggs);
    // Replay has to keep the index -1, which is no place in the sequence, and still find the egg
    // level.
    EXPECT_EQ(game.levels().curLevel, -1);
    EXPECT_EQ(eggs.resets, 2);
    EXPECT_EQ(game.state(), GameState::PlayUI);
    EXPECT_EQ(game.play().levelText->text(), "Bonus: Egg Smash");
    EXPECT_EQ(game.analytics->events.back(), (AnalyticsEvent{AnalyticsEventKind::LevelStarted, "-1"}));
    EXPECT_EQ(log.errors(), std::vector<std::string>{});
}

}  // namespace
