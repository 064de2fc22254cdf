/*
 * Checks the easing function that turns progress from 0 to 1 into the fraction of the way a tween
 * has covered. Some tests walk through the curves by number to check what they share, such as
 * their end points; others compare single points with values worked out by hand. Symmetry between
 * the In, Out and InOut forms covers the stretches that have no point of their own. Punch is the
 * odd one out, as it returns to 0 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/tween/ease.h"

using engine::tween::easeFraction;
using engine::tween::EaseType;
using engine::tween::kEaseTypeCount;

namespace {

EaseType easeNumber(int n) {
    return static_cast<EaseType>(n);
}

// Pins the numeric values, which the loops below rely on through easeNumber. Numbers 1 to 21 are
// seven families of In, Out and InOut, so checking the ends of a block is enough to notice an
// entry added or dropped inside it.
TEST(TweenEase, NumbersFollowTheDocumentedOrder) {
    EXPECT_EQ(static_cast<int>(EaseType::None), 0);
    EXPECT_EQ(static_cast<int>(EaseType::QuadraticIn), 1);
    EXPECT_EQ(static_cast<int>(EaseType::CircularInOut), 21);
    EXPECT_EQ(static_cast<int>(EaseType::Linear), 22);
    EXPECT_EQ(static_cast<int>(EaseType::Spring), 23);
    EXPECT_EQ(static_cast<int>(EaseType::BounceIn), 24);
    EXPECT_EQ(static_cast<int>(EaseType::BackIn), 27);
    EXPECT_EQ(static_cast<int>(EaseType::ElasticInOut), 32);
    EXPECT_EQ(static_cast<int>(EaseType::Punch), 33);
    EXPECT_EQ(kEaseTypeCount, 34);
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
    for (int n = 0; n < kEaseTypeCount; ++n) {
        const EaseType type = easeNumber(n);
        const float end = type == EaseType::Punch ? 0.0f : 1.0f;
        // Exact comparison, since a tween must land on its end value without a rounding error.
        EXPECT_EQ(easeFraction(type, 0), 0.0f) << n;
        EXPECT_EQ(easeFraction(type, 1), end) << n;
        // The formula itself must meet the exact end points, not jump onto them.
        EXPECT_NEAR(easeFraction(type, 1e-4f), 0.0f, 0.03f) << n;
        // The tolerance has to leave room for the circular curves, which are steep at one end:
        // CircularIn at 1 - 1e-4 is about 1 - sqrt(2e-4) = 0.986, a gap of 0.014.
        EXPECT_NEAR(easeFraction(type, 1 - 1e-4f), end, 0.03f) << n;
    }
}

// Progress is clamped, not the result: past the end, Punch gives its own end value 0 and not 1.
TEST(TweenEase, ProgressOutsideTheRunIsClamped) {
    EXPECT_EQ(easeFraction(EaseType::BackOut, -0.5f), 0.0f);
    EXPECT_EQ(easeFraction(EaseType::ElasticIn, 2.0f), 1.0f);
    EXPECT_EQ(easeFraction(EaseType::Punch, 1.5f), 0.0f);
}

struct MidPoint {
    EaseType type;
    float t;
    // Kept as double so that the closed form is not rounded to float before the comparison.
    double expected;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const MidPoint& p, std::ostream* os) {
    *os << "ease " << static_cast<int>(p.type) << " at " << p.t << " = " << p.expected;
}

class TweenEaseMidPoint : public ::testing::TestWithParam<MidPoint> {};

TEST_P(TweenEaseMidPoint, MatchesTheClosedForm) {
    const MidPoint& p = GetParam();
    EXPECT_NEAR(easeFraction(p.type, p.t), p.expected, 1e-5) << static_cast<int>(p.type) << " at " << p.t;
}

constexpr double kPi = std::numbers::pi;
// Back-in is t³(s + 1) - t²s with overshoot s = 1.70158; at t = 0.5 that is 0.3377 - 0.4254 =
// -0.0877.
const double kBackIn = 0.125 * 2.70158 - 0.25 * 1.70158;

// The points are picked so that the result is easy to derive. QuarticInOut at 0.25 is half of
// 0.5⁴, 0.03125; SineOut at 1/3 is sin 30° = 0.5; ExponentialIn at 0.5 is 2⁻⁵; BounceIn at 0.5 is
// 1 minus the BounceOut value, 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, TweenEaseMidPoint,
    ::testing::Values(
        MidPoint{EaseType::None, 0.3f, 0.3}, MidPoint{EaseType::Linear, 0.7f, 0.7},
        MidPoint{EaseType::QuadraticIn, 0.5f, 0.25}, MidPoint{EaseType::QuadraticOut, 0.5f, 0.75},
        MidPoint{EaseType::CubicOut, 0.5f, 0.875}, MidPoint{EaseType::QuarticInOut, 0.25f, 0.03125},
        MidPoint{EaseType::QuinticIn, 0.5f, 0.03125}, MidPoint{EaseType::SineOut, 1.0f / 3, 0.5},
        MidPoint{EaseType::SineIn, 0.5f, 1 - std::sqrt(0.5)},
        MidPoint{EaseType::ExponentialIn, 0.5f, 0.03125}, MidPoint{EaseType::ExponentialOut, 0.5f, 0.96875},
        MidPoint{EaseType::CircularOut, 0.5f, std::sqrt(0.75)}, MidPoint{EaseType::BounceOut, 0.5f, 0.765625},
        MidPoint{EaseType::BounceIn, 0.5f, 0.234375}, MidPoint{EaseType::BackIn, 0.5f, kBackIn},
        MidPoint{EaseType::ElasticOut, 0.5f, 1.015625},
        MidPoint{EaseType::Spring, 0.5f, 1 - 0.5 * std::exp(-2.5) * std::cos(1.5 * kPi)},
        MidPoint{EaseType::Spring, 1.0f / 3, 1 + (2.0 / 3) * std::exp(-5.0 / 3)},
        MidPoint{EaseType::Punch, 1.0f / 12, (11.0 / 12) * (11.0 / 12)}));

// The two halves of an InOut curve meet here, so a wrong scale or offset in either shows up as a
// jump.
TEST(TweenEase, InOutCurvesPassTheMiddleAtOneHalf) {
    for (EaseType type :
         {EaseType::QuadraticInOut, EaseType::CubicInOut, EaseType::QuarticInOut, EaseType::QuinticInOut,
          EaseType::SineInOut, EaseType::ExponentialInOut, EaseType::CircularInOut, EaseType::BounceInOut,
          EaseType::BackInOut, EaseType::ElasticInOut})
        EXPECT_NEAR(easeFraction(type, 0.5f), 0.5f, 1e-6) << static_cast<int>(type);
}

// Checks in(t) = 1 - out(1 - t). For the quadratic pair at 0.1, in gives 0.01 and out at 0.9 gives
// 0.99.
TEST(TweenEase, EachInCurveMirrorsItsOutCurve) {
    const std::pair<EaseType, EaseType> families[] = {
        {EaseType::QuadraticIn, EaseType::QuadraticOut}, {EaseType::CubicIn, EaseType::CubicOut},
        {EaseType::QuarticIn, EaseType::QuarticOut},     {EaseType::QuinticIn, EaseType::QuinticOut},
        {EaseType::SineIn, EaseType::SineOut},           {EaseType::ExponentialIn, EaseType::ExponentialOut},
        {EaseType::CircularIn, EaseType::CircularOut},   {EaseType::BounceIn, EaseType::BounceOut},
        {EaseType::BackIn, EaseType::BackOut},           {EaseType::ElasticIn, EaseType::ElasticOut},
    };
    for (auto [in, out] : families)
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
            EXPECT_NEAR(easeFraction(in, t), 1 - easeFraction(out, 1 - t), 1e-5)
                << static_cast<int>(in) << " at " << t;
}

// Guards against clamping the result to 0..1. BackIn at 0.3 is about -0.08, and Spring at 1/3
// about 1.13.
TEST(TweenEase, OvershootingCurvesLeaveTheRange) {
    EXPECT_LT(easeFraction(EaseType::BackIn, 0.3f), 0.0f);
    EXPECT_GT(easeFraction(EaseType::BackOut, 0.7f), 1.0f);
    EXPECT_GT(easeFraction(EaseType::Spring, 1.0f / 3), 1.0f);
    EXPECT_LT(easeFraction(EaseType::Punch, 0.25f), 0.0f);  // swings back past the start
}

}  // namespace
