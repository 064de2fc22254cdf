#pragma once
// The plain shapes draw calls take: rectangles in screen pixels (y down), whole-pixel sizes and
// a rotation about a pivot.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/math.h"

namespace engine::render {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;

    // The overlap of two rectangles; empty when they do not meet.
    static Rect intersection(const Rect& a, const Rect& b) {
        const float left = std::max(a.x, b.x);
        const float top = std::max(a.y, b.y);
        const float right = std::min(a.right(), b.right());
        const float bottom = std::min(a.bottom(), b.bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
};

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Degrees clockwise on screen about a point in screen pixels. Zero degrees draws upright.
struct Rotation {
    float degrees = 0;
    core::Vec2 pivot;

    // Where a point lands once turned.
    core::Vec2 apply(core::Vec2 p) const {
        if (degrees == 0) return p;
        const double radians = degrees * std::numbers::pi / 180.0;
        const auto c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        const core::Vec2 d = p - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
};

}  // namespace engine::render
