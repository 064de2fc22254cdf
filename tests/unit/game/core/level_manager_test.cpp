/*
 * Plays whole attempts through a FlowGame: start the scene, start a level by its zero-based
 * sequence index, send input to the current level, step frames, then read the state, screens,
 * settings and recorded ad calls. An attempt's clock stands at levelTime until the first input,
 * then loses 0.01 per frame until time-up, and the result screen follows after a short delay.
 * Settings have to be written before start(), which reads them. A shortened levelTime is set
 * between start() and startLevel(), so that an attempt lasts a few frames instead of 6000.
 */
#include "src/core/level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "unit/game/support/flow_test_support.h"

namespace {

using flow_test::FlowGame;
using game::core::EChannelType;
using game::core::GameState;
using game::core::LevelType;
using game::platform::AnalyticsEvent;
using game::platform::AnalyticsEventKind;

// Countdown steps from the full clock to 0 in float32, as the clock takes them: 0.01 is not exact in
// binary, so 6000 subtractions leave a small remainder and the 6001st step clamps it to 0.
int StepsFromFullClockToZero() {
    float time = 60;
    int steps = 0;
    while (time != 0) {
        time = std::max(time - 0.01f, 0.0f);
        ++steps;
    }
    return steps;
}

long CountOf(const std::vector<std::string>& calls, const std::string& name) {
    return std::count(calls.begin(), calls.end(), name);
}

std::string TimeShown(FlowGame& game) {
    return game.play().timeText->text();
}

TEST(LevelManagerTest, SceneStartReadsStoredProgressAndOpensTheMainMenu) {
    FlowGame game;
    game.settings().setInt("max_level", 3);
    game.settings().setInt("LevelGun", 1700);
    game.settings().setInt("LevelEggs", 99);  // not in the sequence: never read
    game.start();

    auto& levels = game.levels();
    EXPECT_EQ(levels.maxOpenLevel, 3);
    EXPECT_EQ(levels.GetLevelScore(LevelType::LevelGun), 1700);
    // Nothing is stored for this level, so its best score reads as 0. LevelEggs also reads 0, but
    // despite a stored 99.
    EXPECT_EQ(levels.GetLevelScore(LevelType::LevelBlewBalloon), 0);
    EXPECT_EQ(levels.GetLevelScore(LevelType::LevelEggs), 0);
    ASSERT_EQ(levels.levelSequence.size(), 10u);
    EXPECT_EQ(levels.levelSequence.front(), LevelType::LevelClickOnTheButton);
    EXPECT_EQ(levels.levelSequence[2], LevelType::Level4Boxs);
    EXPECT_EQ(levels.levelSequence.back(), LevelType::LevelBig2Small);
    EXPECT_EQ(std::count(levels.levelSequence.begin(), levels.levelSequence.end(), LevelType::LevelEggs), 0);
    EXPECT_EQ(game.level(LevelType::LevelGun).targetScore, 1600);
    EXPECT_EQ(game.level(LevelType::LevelSameColor).targetScore, 5);
    // A level outside the sequence can still be looked up, but it has no target to reach.
    EXPECT_EQ(game.level(LevelType::LevelEggs).targetScore, 0);

    EXPECT_EQ(game.state(), GameState::MainUI);
    EXPECT_TRUE(game.menu().IsShow());
    EXPECT_FALSE(game.play().IsShow());
    EXPECT_FALSE(game.result().IsShow());
}

TEST(LevelManagerTest, StartedAttemptWaitsForTheFirstInput) {
    FlowGame game;
    game.start();
    game.startLevel(2);

    auto& level = game.level(LevelType::Level4Boxs);
    EXPECT_EQ(game.levels().LevelBase(), &level);
    EXPECT_TRUE(level.sceneObject().activeSelf());
    EXPECT_EQ(level.resets, 1);
    EXPECT_EQ(level.starts, 1);
    EXPECT_EQ(level.levelType, LevelType::Level4Boxs);
    EXPECT_EQ(game.state(), GameState::PlayUI);
    EXPECT_TRUE(game.play().IsShow());
    EXPECT_EQ(game.play().levelText->text(), "Level 3");
    EXPECT_EQ(game.play().targetText->text(), "Tap away 200 boxes");
    // The interstitial is loaded when the attempt starts, well before a time-up or result could
    // ask to show it.
    EXPECT_EQ(game.adCalls(), (std::vector<std::string>{"LoadInterAd"}));
    // The event carries the zero-based sequence index, 2, while the play screen shows the same
    // level as number 3.
    EXPECT_EQ(game.analytics->events, (std::vector<AnalyticsEvent>{{AnalyticsEventKind::LevelStarted, "2"}}));

    game.steps(900);  // half a minute without input
    EXPECT_EQ(TimeShown(game), "60");
    EXPECT_FALSE(game.levels().isPlaying);
    EXPECT_EQ(game.state(), GameState::PlayUI);
}

TEST(LevelManagerTest, FirstInputStartsOneClockThatStepsOncePerFrame) {
    FlowGame game;
    game.start();
    game.startLevel(0);
    auto& level = game.current();

    level.Input();
    EXPECT_TRUE(game.levels().isPlaying);
    // The first input takes a step at once, before a frame has passed: 60 - 0.01 = 59.99.
    EXPECT_EQ(TimeShown(game), "59.99");
    level.Input();  // the same frame: the clock is already running
    EXPECT_EQ(TimeShown(game), "59.99");

    for (int frame = 0; frame < 100; ++frame) {
        game.steps(1);
        level.Input();
    }
    // One step at the first input and one per frame since, however many inputs came.
    EXPECT_EQ(TimeShown(game), "58.99");
    // Each input scores, whether or not it starts the clock: two before the loop and 100 in it.
    // The clock took 1 + 100 = 101 steps, hence 60 - 1.01 = 58.99.
    EXPECT_EQ(level.score, 102);
}

TEST(LevelManagerTest, TimeRunsOutSixThousandFramesAfterTheFirstInput) {
    // The frame counts below rest on this number: one step at the first input, 5999 in the long
    // run and one in the last frame make 6001. If the step size or full time changes, this line
    // fails first.
    ASSERT_EQ(StepsFromFullClockToZero(), 6001);
    FlowGame game;
    game.start();
    game.startLevel(1);
    game.current().Input();

    game.steps(5999);
    EXPECT_EQ(game.state(), GameState::PlayUI);
    // After 6000 steps the float remainder is still above 0, so the attempt goes on for one more
    // frame although the screen already shows 0.
    EXPECT_GT(game.levels().curLevelTime, 0.0f);
    EXPECT_EQ(TimeShown(game), "0");  // 0.0049… rounds to 0 a frame early
    EXPECT_FALSE(game.play().timeUpRoot->activeSelf());

    game.steps(1);
    EXPECT_EQ(game.state(), GameState::ResultUI);
    EXPECT_EQ(game.levels().curLevelTime, 0.0f);
    EXPECT_EQ(TimeShown(game), "0");
    EXPECT_TRUE(game.play().timeUpRoot->activeSelf());
    EXPECT_EQ(game.playingClips(), (std::vector<std::string>{"timeup"}));
    EXPECT_FALSE(game.result().IsShow());

    // The result screen opens in the first frame that starts 0.6 s or more after the time-up frame.
    const double timeUpAt = game.engine().clock().gameTime();
    double lastBefore = timeUpAt;
    // The one-second bound ends the loop if the screen never opens, so the test fails at the
    // assertion below instead of hanging.
    while (!game.result().IsShow() && game.engine().clock().gameTime() < timeUpAt + 1) {
        lastBefore = game.engine().clock().gameTime();
        game.steps(1);
    }
    ASSERT_TRUE(game.result().IsShow());
    // lastBefore is the time of the last frame seen without the result screen. It must lie before
    // the 0.6 s mark and the current frame at or after it, which leaves a single frame in which
    // the screen may open.
    EXPECT_LT(lastBefore, timeUpAt + 0.6);
    EXPECT_GE(game.engine().clock().gameTime(), timeUpAt + 0.6);
    EXPECT_FALSE(game.play().IsShow());
    EXPECT_EQ(game.state(), GameState::ResultUI);
    EXPECT_EQ(game.levels().curLevelTime, 0.0f) << "the chain ended: no step ran after time-up";
}

TEST(LevelManagerTest, PenaltyLargerThanTheRemainingTimeEndsTheAttemptAtTheNextStep) {
    FlowGame game;
    game.start();
    game.startLevel(1);
    game.current().Input();
    game.steps(10);

    // The penalty is taken from the clock at once and is not clamped. Eleven steps have left about
    // 59.89, so the clock now stands near -40.11. The attempt still counts as running, because
    // only the next clock step clamps to 0 and raises time-up.
    game.levels().ReduceSec(100, {200, 300, 0});
    EXPECT_LT(game.levels().curLevelTime, 0.0f);
    EXPECT_EQ(game.hud().reduceSecText->text(), "-100Sec");
    EXPECT_EQ(game.play().timeBg->colour(), (engine::core::Colour{1, 0, 0, 1}));
    EXPECT_EQ(game.state(), GameState::PlayUI);

    game.steps(1);
    EXPECT_EQ(game.state(), GameState::ResultUI);
    EXPECT_EQ(game.levels().curLevelTime, 0.0f);
    EXPECT_EQ(TimeShown(game), "0");
    EXPECT_TRUE(game.stepUntilResult());
}

TEST(LevelManagerTest, MenuButtonAbandonsARunningAttempt) {
    FlowGame game;
    game.start();
    game.startLevel(1);
    auto& level = game.current();
    level.Input();
    game.steps(30);

    game.tap(game.play().mainUIBtn);
    EXPECT_EQ(game.state(), GameState::MainUI);
    EXPECT_TRUE(game.menu().IsShow());
    EXPECT_FALSE(game.play().IsShow());
    // The tap stops the clock wherever it stands, without resetting it. isPlaying stays true all
    // the same, so that flag alone does not tell whether the clock is running.
    const float stoppedAt = game.levels().curLevelTime;
    EXPECT_LT(stoppedAt, 60.0f);

    game.steps(300);
    EXPECT_EQ(game.levels().curLevelTime, stoppedAt);
    EXPECT_FALSE(game.result().IsShow());
    EXPECT_TRUE(game.levels().isPlaying) << "an abandoned attempt is left as it was";
    EXPECT_TRUE(level.sceneObject().activeSelf());

    // The next attempt starts from a standing clock again.
    game.startLevel(1);
    // startLevel clears the leftover isPlaying flag and refills the clock, so an abandoned attempt
    // needs no cleanup of its own.
    EXPECT_FALSE(game.levels().isPlaying);
    EXPECT_EQ(TimeShown(game), "60");
}

TEST(LevelManagerTest, MenuButtonDoesNothingWhileTimeIsUp) {
    FlowGame game;
    game.start();
    // At 0.01 per step this lasts only about five steps. The value must be in place before
    // startLevel, which sets the attempt's clock from it.
    game.levels().levelTime = 0.05f;
    game.startLevel(1);
    game.current().Input();
    while (game.state() == GameState::PlayUI) game.steps(1);

    // The state is already ResultUI although the result screen has not opened yet. In that gap the
    // tap must neither open the menu nor cancel the pending result.
    game.tap(game.play().mainUIBtn);
    EXPECT_EQ(game.state(), GameState::ResultUI);
    EXPECT_FALSE(game.menu().IsShow());
    EXPECT_TRUE(game.stepUntilResult());
}

TEST(LevelManagerTest, StartingTheSameLevelAgainDeactivatesAndReactivatesIt) {
    FlowGame game;
    game.start();
    game.startLevel(4);
    auto& level = game.current();
    level.Input();
    game.steps(5);
    // Taken after the first start, so the comparison below counts only what the restart adds.
    const int activations = level.activations;

    game.startLevel(4);
    // The level was already active, so a further activation shows that it was switched off and on
    // again rather than left alone.
    EXPECT_EQ(level.activations, activations + 1);
    EXPECT_EQ(level.resets, 2);
    EXPECT_EQ(level.score, 0);
    EXPECT_FALSE(game.levels().isPlaying);
    // If the step chain of the first attempt had survived the restart, these frames would pull the
    // fresh clock below 60.
    game.steps(5);
    EXPECT_EQ(TimeShown(game), "60") << "no step of the earlier attempt drives the new clock";

    // Another level: the previous one is put away.
    game.startLevel(5);
    EXPECT_FALSE(level.sceneObject().activeSelf());
    EXPECT_TRUE(game.level(LevelType::LevelFastNumber).sceneObject().activeSelf());
}

TEST(LevelManagerTest, InputDuringTheTimeUpSequenceStillCounts) {
    FlowGame game;
    game.start();
    game.levels().levelTime = 0.05f;
    game.startLevel(1);  // target 10
    auto& level = game.current();
    level.Input();
    // One short of the target when time runs out. The late input lifts it to 10, and the attempt
    // is won, so the score is judged when the result opens and not at time-up.
    level.score = 9;
    while (game.state() == GameState::PlayUI) game.steps(1);
    level.Input();  // behind the overlay

    ASSERT_TRUE(game.stepUntilResult());
    EXPECT_EQ(level.score, 10);
    EXPECT_EQ(game.result().resultText->text(), "Level Complete");
}

// Plays one attempt at sequence `index` to its result screen with `score`; the clock is kept short.
void PlayToResult(FlowGame& game, int index, int score) {
    game.startLevel(index);
    game.current().Input();
    // Set after the input, because that input adds a point of its own. The attempt is then judged
    // on exactly this score.
    game.current().score = score;
    // A failed ASSERT leaves only this helper, not the calling test, whose later checks still run.
    ASSERT_TRUE(game.stepUntilResult());
}

// One channel together with the attempts, out of eleven, on which its time-up must request an ad.
struct AdCase {
    EChannelType channel;
    // Attempts (1-based) whose time-up requests an interstitial.
    std::set<int> timeUpRequests;
};
// googletest finds this by overload and prints the channel name in failure messages in place of
// raw bytes.
void PrintTo(const AdCase& c, std::ostream* out) {
    *out << game::core::enumName(c.channel);
}

class LevelManagerAdTest : public ::testing::TestWithParam<AdCase> {};

// The time-up countdown starts at 2 and restarts at 1 on the phone stores, at 3 elsewhere; the result
// screen keeps its own countdown (third result, then every fourth) whatever the channel.
TEST_P(LevelManagerAdTest, InterstitialsAreRequestedOnTheStatedAttempts) {
    // A countdown standing at n puts the request on the time-up n + 2 attempts on. The initial 2
    // gives attempt 4 on each channel. Restarting at 1 then gives 7 and 10, while restarting at 3
    // gives 9 and next 14, which lies beyond the eleven attempts played.
    const AdCase& c = GetParam();
    const std::set<int> resultRequests{3, 7, 11};
    FlowGame game(c.channel);
    game.start();
    game.levels().levelTime = 0.05f;
    for (int attempt = 1; attempt <= 11; ++attempt) {
        // A fresh capture per attempt, so the ad line of an earlier attempt cannot satisfy this
        // one. The ad calls pile up over the whole game instead, which is why their count is
        // compared with the one taken before the attempt.
        engine::log::Capture log;
        const auto before = CountOf(game.adCalls(), "ShowInterAd");
        // Index 1 and not 0, because time-ups of the first level request no ad. The score of 0
        // loses each attempt, and the result screen's countdown runs on losses too.
        PlayToResult(game, 1, 0);
        const bool timeUpAd = c.timeUpRequests.count(attempt) > 0;
        EXPECT_EQ(log.contains("展示广告哟"), timeUpAd) << "attempt " << attempt;
        // The two sources add up. On GooglePlay attempt 7 is in both sets, so 1 + 1 = 2 requests
        // are expected there, and attempt 3 has only the one from the result screen.
        EXPECT_EQ(CountOf(game.adCalls(), "ShowInterAd") - before, timeUpAd + resultRequests.count(attempt))
            << "attempt " << attempt;
        game.result().Hide();
    }
    // One load per attempt, whether or not an ad was shown in it.
    EXPECT_EQ(CountOf(game.adCalls(), "LoadInterAd"), 11);
}

INSTANTIATE_TEST_SUITE_P(Channels, LevelManagerAdTest,
                         ::testing::Values(AdCase{EChannelType::GooglePlay, {4, 7, 10}},
                                           AdCase{EChannelType::AppleStore, {4, 7, 10}},
                                           AdCase{EChannelType::HYKB, {4, 9}},
                                           AdCase{EChannelType::None, {4, 9}}),
                         [](const ::testing::TestParamInfo<AdCase>& channel) {
                             // The enum name becomes the last part of the test name, so a single
                             // channel can be picked with a filter.
                             return game::core::enumName(channel.param.channel);
                         });

TEST(LevelManagerTest, FirstLevelTimeUpsRequestNoAdButKeepCountingDown) {
    FlowGame game(EChannelType::GooglePlay);
    game.start();
    game.levels().levelTime = 0.05f;
    engine::log::Capture log;
    for (int attempt = 0; attempt < 5; ++attempt) {
        PlayToResult(game, 0, 0);
        game.result().Hide();
    }
    EXPECT_FALSE(log.contains("展示广告哟"));
    // Five time-ups took the countdown from 2 through 1, 0, -1 and -2 to -3. It is not held at 0,
    // so the ad is overdue by now.
    EXPECT_EQ(game.levels().lastShowAdLevel, -3);

    // The first time-up on a later level pays the overdue ad at once and restarts the countdown at
    // 1, the phone store value.
    PlayToResult(game, 1, 0);
    EXPECT_TRUE(log.contains("展示广告哟"));
    EXPECT_EQ(game.levels().lastShowAdLevel, 1);
}

TEST(LevelManagerTest, WinningTheTenthLevelStoresTen) {
    FlowGame game;
    game.settings().setInt("max_level", 9);
    game.start();
    game.levels().levelTime = 0.05f;
    PlayToResult(game, 9, 28);  // exactly the target

    // A win at index 9 stores 9 + 1 = 10, one past the last index of the ten-level sequence. There
    // is no level to go on to, hence the hidden next button.
    EXPECT_EQ(game.settings().getInt("max_level", 0), 10);
    EXPECT_EQ(game.levels().maxOpenLevel, 10);
    // The best score is stored under the name of the level type, not under its index.
    EXPECT_EQ(game.settings().getInt("LevelBig2Small", 0), 28);
    EXPECT_FALSE(game.result().nextBtn->sceneObject().activeSelf());
}

TEST(LevelManagerTest, LostAttemptChangesNothingStored) {
    FlowGame game;
    game.settings().setInt("max_level", 3);
    game.settings().setInt("LevelNumber", 130);
    game.start();
    game.levels().levelTime = 0.05f;
    // Taken after start(), so anything written while the scene starts is not blamed on the
    // attempt.
    const auto stored = game.settings().entries();

    PlayToResult(game, 3, 124);  // one short of 125
    EXPECT_EQ(game.settings().entries(), stored);
    EXPECT_EQ(game.levels().maxOpenLevel, 3);
    EXPECT_EQ(game.levels().GetLevelScore(LevelType::LevelNumber), 130);
}

// A stored best, the score of a won attempt and the best expected afterwards. Each scored value
// must reach the target of 5, or the attempt would be lost and test nothing here.
struct BestScoreCase {
    int stored;
    int scored;
    int kept;
};
void PrintTo(const BestScoreCase& c, std::ostream* out) {
    *out << "stored " << c.stored << ", scored " << c.scored;
}

class LevelManagerBestScoreTest : public ::testing::TestWithParam<BestScoreCase> {};

TEST_P(LevelManagerBestScoreTest, WinKeepsTheHigherScore) {
    const BestScoreCase& c = GetParam();
    FlowGame game;
    // Index 6 would unlock 7, which is already open, so the win changes the best score but not the
    // progress.
    game.settings().setInt("max_level", 7);
    game.settings().setInt("LevelSameColor", c.stored);
    game.start();
    game.levels().levelTime = 0.05f;
    PlayToResult(game, 6, c.scored);  // LevelSameColor, target 5

    EXPECT_EQ(game.levels().GetLevelScore(LevelType::LevelSameColor), c.kept);
    // The default of -1 matches no expected value, so a missing key fails instead of passing for a
    // score.
    EXPECT_EQ(game.settings().getInt("LevelSameColor", -1), c.kept);
}

// Lower, equal and higher than the stored best, then a first win that lands exactly on the target.
INSTANTIATE_TEST_SUITE_P(Scores, LevelManagerBestScoreTest,
                         ::testing::Values(BestScoreCase{50, 40, 50}, BestScoreCase{50, 50, 50},
                                           BestScoreCase{50, 60, 60}, BestScoreCase{0, 5, 5}));

TEST(LevelManagerTest, UnlockingOnlyEverRaises) {
    FlowGame game;
    game.start();
    auto& levels = game.levels();
    // The return value tells whether the limit rose: 0 to 4 does, while repeating 4 or passing 2
    // leaves both the field and the stored value alone.
    EXPECT_TRUE(levels.UpdateMaxLevel(4));
    EXPECT_FALSE(levels.UpdateMaxLevel(4));
    EXPECT_FALSE(levels.UpdateMaxLevel(2));
    EXPECT_EQ(levels.maxOpenLevel, 4);
    EXPECT_EQ(game.settings().getInt("max_level", 0), 4);
    // Index 9 counts as open although the limit is 4, so this call cannot serve as the lock check.
    EXPECT_TRUE(levels.IsLevelOpen(9)) << "the level select applies the rule itself";
}

}  // namespace
