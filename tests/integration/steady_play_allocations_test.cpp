// A running attempt at the tap level with no input: the clock steps and its text changes every frame,
// and none of that may touch the heap.
#include <gtest/gtest.h>

#include "integration/play_session.h"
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

}  // namespace
