#pragma once
// Interpolation that lands exactly on its end points: at fraction 0 the start value itself, at 1 the
// end value itself (a + (b - a) * 1 need not equal b in floating point).
#include "engine/core/math.h"

namespace engine::tween {

inline float interpolate(float a, float b, float fraction) {
    if (fraction == 0) return a;
    if (fraction == 1) return b;
    return a + (b - a) * fraction;
}

inline core::Vec3 interpolate(core::Vec3 a, core::Vec3 b, float fraction) {
    return {interpolate(a.x, b.x, fraction), interpolate(a.y, b.y, fraction),
            interpolate(a.z, b.z, fraction)};
}

inline core::Colour interpolate(core::Colour a, core::Colour b, float fraction) {
    return {interpolate(a.r, b.r, fraction), interpolate(a.g, b.g, fraction), interpolate(a.b, b.b, fraction),
            interpolate(a.a, b.a, fraction)};
}

}  // namespace engine::tween
