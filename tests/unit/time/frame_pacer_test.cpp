#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time/frame_pacer.h"

using engine::time::FramePacer;

namespace {

// Refreshes at `hz` for `seconds`, each off its ideal time by the next jitter value in turn; the
// refresh numbers that stepped.
std::vector<int> steppedRefreshes(FramePacer& pacer, double hz, double seconds,
                                  const std::vector<double>& jitter = {0}) {
    std::vector<int> stepped;
    const int refreshes = static_cast<int>(std::lround(hz * seconds));
    for (int n = 0; n < refreshes; ++n) {
        const double at = n / hz + jitter[static_cast<std::size_t>(n) % jitter.size()];
        if (pacer.stepDue(at)) stepped.push_back(n);
    }
    return stepped;
}

struct RateCase {
    double hz;
    std::vector<double> jitter;
    std::size_t stepsInTenSeconds;
};

class FramePacerRates : public testing::TestWithParam<RateCase> {};

}  // namespace

// Whatever the display's rate, the game gets its 30 frames a second (or every refresh of a slower
// display), with no frame lost to a refresh that arrives a millisecond early.
TEST_P(FramePacerRates, StepsThirtyTimesASecondOrEveryRefresh) {
    FramePacer pacer(30);
    EXPECT_EQ(steppedRefreshes(pacer, GetParam().hz, 10, GetParam().jitter).size(),
              GetParam().stepsInTenSeconds);
}

INSTANTIATE_TEST_SUITE_P(Displays, FramePacerRates,
                         testing::Values(RateCase{60, {0}, 300}, RateCase{60, {0.0012, -0.0011, 0.0003}, 300},
                                         RateCase{120, {0}, 300}, RateCase{144, {0.0005, -0.0005}, 300},
                                         RateCase{30, {0.001, -0.001}, 300}, RateCase{20, {0}, 200}));

TEST(FramePacer, SixtyHertzStepsEveryOtherRefreshFromTheFirst) {
    FramePacer pacer(30);
    const auto stepped = steppedRefreshes(pacer, 60, 0.2);
    EXPECT_EQ(stepped, (std::vector<int>{0, 2, 4, 6, 8, 10}));
}

TEST(FramePacer, AfterAStallStepsOnceInsteadOfCatchingUp) {
    FramePacer pacer(30);
    ASSERT_TRUE(pacer.stepDue(0));
    EXPECT_TRUE(pacer.stepDue(2.0));
    EXPECT_FALSE(pacer.stepDue(2.0 + 1.0 / 60)) << "no burst of the 59 frames missed";
    EXPECT_TRUE(pacer.stepDue(2.0 + 2.0 / 60));
}

TEST(FramePacer, PausedNothingIsDueAndResumingStepsAtOnce) {
    FramePacer pacer(30);
    ASSERT_TRUE(pacer.stepDue(0));
    pacer.pause();
    EXPECT_TRUE(pacer.paused());
    for (double t = 0.1; t < 5; t += 0.1) EXPECT_FALSE(pacer.stepDue(t));
    pacer.resume();
    EXPECT_TRUE(pacer.stepDue(5.0));
    EXPECT_FALSE(pacer.stepDue(5.0 + 1.0 / 60));
    EXPECT_TRUE(pacer.stepDue(5.0 + 1.0 / 30));
}
