#pragma once
// An axis-aligned rectangle in UI space: canvas units, y up, given by its lower-left and upper-right
// corners.
#include "engine/core/math.h"

namespace engine::ui {

struct Rect {
    core::Vec2 min;
    core::Vec2 max;

    static Rect fromPositionSize(core::Vec2 position, core::Vec2 size) { return {position, position + size}; }

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    core::Vec2 size() const { return max - min; }
    core::Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges included, so a point on the border of two touching widgets hits the later one drawn.
    bool contains(core::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
