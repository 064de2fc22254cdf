// Frames of a shown or running level, after its effects have run, must not touch the heap: the clock
// steps and its text changes every frame, and the effects reuse their objects.
#include <gtest/gtest.h>

#include "integration/play_session.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"
#include "unit/support/allocation_counter.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

TEST(TapLevelSteadyPlay, FramesOfARunningAttemptDoNotAllocate) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    DataFolder data;
    PlaySession game(data.path());
    game.play(play_test::toLevel(0) + "tap LevelClickOnTheButton/button\nframes 30\n");
    ASSERT_TRUE(game.now()["isPlaying"].get<bool>());
    const float clockBefore = game.now()["curLevelTime"].get<float>();

    const auto before = test_support::allocationsOnThisThread();
    for (int frame = 0; frame < 300; ++frame) game.engine().step();
    const auto allocations = test_support::allocationsOnThisThread() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_NEAR(clockBefore - game.now()["curLevelTime"].get<float>(), 3.0f, 0.001f) << "the clock ran";
}

// Every level shown and waiting for its first input: the score bounce, the target cue, the pressed
// looks, the symbols of the colour-blind aid (on here) and the music all look in every frame, and
// none of that may touch the heap.
class LevelSteadyScreen : public testing::TestWithParam<int> {};

TEST_P(LevelSteadyScreen, FramesOfAShownLevelDoNotAllocate) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    DataFolder data;
    app::Options options = play_test::allLevelsOpen();
    options.settings.emplace_back("ColourBlindAid", 1);
    PlaySession game(data.path(), options);
    game.play(play_test::toLevel(GetParam()) + "frames 30\n");

    const auto before = test_support::allocationsOnThisThread();
    for (int frame = 0; frame < 120; ++frame) game.engine().step();
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelOfTheSequence, LevelSteadyScreen, testing::Range(0, 10));

TEST(TapLevelSteadyPlay, FramesAfterTheTargetCueDoNotAllocate) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    DataFolder data;
    PlaySession game(data.path());
    game.play(play_test::toLevel(0) + "tap LevelClickOnTheButton/button\nframes 2\n");
    game::core::LevelBase* level = game::core::LevelManager::Instance()->LevelBase();
    ASSERT_NE(level, nullptr);
    level->score = level->targetScore - 1;
    // The cue pops, stays and goes; the score bounces and keeps its reached colour.
    game.play("tap LevelClickOnTheButton/button\nframes 120\n");
    ASSERT_EQ(level->score, level->targetScore);

    const auto before = test_support::allocationsOnThisThread();
    for (int frame = 0; frame < 300; ++frame) game.engine().step();
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 0u);
}

}  // namespace
