#pragma once
// Where a widget lands on screen, as the box around its corners (rotation and scale included).
#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace test_support {

struct ScreenBox {
    float left, top, right, bottom;  // screen points, y down
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

inline ScreenBox screenBoxOf(engine::core::SceneObject& object) {
    const auto corners = engine::ui::RectTransform::of(object).screenCorners();
    ScreenBox b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.top = std::min(b.top, c.y);
        b.bottom = std::max(b.bottom, c.y);
    }
    return b;
}

}  // namespace test_support
