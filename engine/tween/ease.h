#pragma once
// Ease curves: map a tween's linear progress t in [0, 1] to the fraction of the way from its start
// value to its end value. Every curve gives exactly 0 at t = 0; every curve but punch gives exactly 1
// at t = 1 (back, elastic and spring overshoot on the way). Punch pushes towards the end value and
// swings back to exactly 0, so a punch tween ends where it started.
#include <cstdint>

namespace engine::tween {

// Numbered 0 to 33; scene data and the game's actions use the numbers.
enum class EaseType : std::uint8_t {
    None,  // no curve given: moves linearly
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    CircularIn,
    CircularOut,
    CircularInOut,
    Linear,
    Spring,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    Punch,
};

inline constexpr int kEaseTypeCount = 34;

// t is clamped to [0, 1]. An out-of-range type moves linearly.
float easeFraction(EaseType type, float t);

}  // namespace engine::tween
