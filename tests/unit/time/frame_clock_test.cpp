/*
 * Checks the frame clock alone, by calling beginFrame and reading the times back. In fixed mode
 * time follows from the frame rate, with the first frame at 0; in real mode it comes from a
 * supplied function.
 */
#include <gtest/gtest.h>

#include "engine/time/frame_clock.h"

using engine::time::ClockMode;
using engine::time::FrameClock;

TEST(FrameClock, FixedStepsAreExactFractions) {
    FrameClock clock(ClockMode::Fixed, 30);
    for (int k = 0; k <= 6000; ++k) {
        clock.beginFrame();
        // Compared exactly: adding 1/30 up frame by frame would gather rounding error.
        ASSERT_EQ(clock.timeSinceStart(), k / 30.0) << k;
    }
    EXPECT_EQ(clock.frameCount(), 6001u);
}

TEST(FrameClock, TimeScaleSlowsGameTimeOnly) {
    FrameClock clock(ClockMode::Fixed, 10);
    clock.beginFrame();
    // Set after the first frame, so all ten following steps of 0.1 s are halved.
    clock.setTimeScale(0.5);
    for (int i = 0; i < 10; ++i) clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.timeSinceStart(), 1.0);
    EXPECT_DOUBLE_EQ(clock.gameTime(), 0.5);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.1);
}

TEST(FrameClock, ChangingTheRateKeepsTimeContinuous) {
    FrameClock clock(ClockMode::Fixed, 60);
    for (int i = 0; i < 7; ++i) clock.beginFrame();  // last start 6/60 = 0.1
    clock.setTargetFrameRate(30);
    clock.beginFrame();
    // The new step is added to the time reached; 7/30 would be a jump.
    EXPECT_NEAR(clock.timeSinceStart(), 0.1 + 1 / 30.0, 1e-12);
}

TEST(FrameClock, RealModeReadsItsSource) {
    double now = 100;
    FrameClock clock(ClockMode::Real, 30, [&] { return now; });
    clock.beginFrame();
    // The first frame, at 100, becomes the origin.
    now = 100.25;
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.timeSinceStart(), 0.25);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.25);
}
