/*
 * Shapes progress through one closed formula per curve. easeFraction settles the end points itself
 * and passes only values strictly between 0 and 1 to curve, so a formula may miss 0 or 1 slightly
 * and the square roots get no negative argument. The work is done in double and narrowed to float
 * at the end.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr double kPi = std::numbers::pi;

// The in, out and in-out forms of t^n.
double powerIn(double t, int n) {
    return std::pow(t, n);
}
double powerOut(double t, int n) {
    return 1 - std::pow(1 - t, n);
}
double powerInOut(double t, int n) {
    // The factor 2^(n - 1) makes the halves meet at 0.5: for n = 2, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

double bounceOut(double t) {
    // Four parabolas that reach 1 where they join, because k equals d * d: the first rises to k /
    // (d * d) = 1 at t = 1 / d, the second dips to 0.75 at t = 1.5 / d.
    constexpr double k = 7.5625, d = 2.75;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

constexpr double kBack = 1.70158;             // about 10% overshoot
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot for each half
// Used as an angle factor: multiplied by 10 * t it makes a full swing every 0.3 of t; the in-out
// one, with 20 * t, every 0.225.
constexpr double kElasticPeriod = 2 * kPi / 3;
constexpr double kElasticInOutPeriod = 2 * kPi / 4.5;

double curve(EaseType type, double t) {
    switch (type) {
        case EaseType::None:
        case EaseType::Linear:
            return t;
        case EaseType::QuadraticIn:
            return powerIn(t, 2);
        case EaseType::QuadraticOut:
            return powerOut(t, 2);
        case EaseType::QuadraticInOut:
            return powerInOut(t, 2);
        case EaseType::CubicIn:
            return powerIn(t, 3);
        case EaseType::CubicOut:
            return powerOut(t, 3);
        case EaseType::CubicInOut:
            return powerInOut(t, 3);
        case EaseType::QuarticIn:
            return powerIn(t, 4);
        case EaseType::QuarticOut:
            return powerOut(t, 4);
        case EaseType::QuarticInOut:
            return powerInOut(t, 4);
        case EaseType::QuinticIn:
            return powerIn(t, 5);
        case EaseType::QuinticOut:
            return powerOut(t, 5);
        case EaseType::QuinticInOut:
            return powerInOut(t, 5);
        case EaseType::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::SineOut:
            return std::sin(t * kPi / 2);
        case EaseType::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case EaseType::ExponentialIn:
            // Near t = 0 this is about 0.001, not 0; the exact start comes from easeFraction.
            return std::pow(2, 10 * t - 10);
        case EaseType::ExponentialOut:
            return 1 - std::pow(2, -10 * t);
        case EaseType::ExponentialInOut:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case EaseType::CircularIn:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::CircularOut:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::CircularInOut:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // A damped swing around the end value; the (1 - t) factor lands it exactly on 1.
        case EaseType::Spring:
            return 1 - (1 - t) * std::exp(-5 * t) * std::cos(3 * kPi * t);
        case EaseType::BounceIn:
            return 1 - bounceOut(1 - t);
        case EaseType::BounceOut:
            return bounceOut(t);
        case EaseType::BounceInOut:
            // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        case EaseType::BackIn:
            // Negative until t passes about 0.63, which is the pull back behind the start value.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::BackOut:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case EaseType::BackInOut:
            return t < 0.5 ? std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case EaseType::ElasticIn:
            return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * kElasticPeriod);
        case EaseType::ElasticOut:
            return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * kElasticPeriod) + 1;
        case EaseType::ElasticInOut:
            return t < 0.5
                       ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOutPeriod)) / 2
                       : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOutPeriod) / 2 +
                             1;
        // Three swings that die away; (1 - t)^2 brings it back to exactly 0.
        case EaseType::Punch:
            // The sign alternates: about 0.84 at t = 1/12, but -0.5625 at t = 0.25, on the far
            // side of the start value.
            return std::sin(6 * kPi * t) * (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace

// The first test is written as !(t > 0) so that NaN also gives 0.
float easeFraction(EaseType type, float t) {
    // The end points are exact by rule, not by the rounding of each formula.
    if (!(t > 0)) return 0;
    if (t >= 1) return type == EaseType::Punch ? 0.0f : 1.0f;
    return static_cast<float>(curve(type, t));
}

}  // namespace engine::tween
