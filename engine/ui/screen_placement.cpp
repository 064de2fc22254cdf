/*
 * Measures a transform's corners in output pixels and rebuilds them as an upright rectangle with
 * the same side lengths and centre, plus the turn and flip that bring it back onto those corners.
 */
#include "engine/ui/screen_placement.h"

#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

ScreenPlacement ScreenPlacement::of(const RectTransform& transform, float pixelsPerPoint) {
    const auto corners = transform.screenCorners();
    const core::Vec2 lowerLeft = corners[0] * pixelsPerPoint;
    const core::Vec2 upperLeft = corners[1] * pixelsPerPoint;
    const core::Vec2 lowerRight = corners[3] * pixelsPerPoint;

    // Screen y points down, so for an upright rectangle `across` points right and `down` points down.
    const core::Vec2 across = lowerRight - lowerLeft;
    const core::Vec2 down = lowerLeft - upperLeft;
    const float width = across.length();
    const float height = down.length();
    const core::Vec2 centre = (upperLeft + lowerRight) * 0.5f;

    ScreenPlacement p;
    p.destination = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    p.rotation.degrees = std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
    p.rotation.pivot = centre;
    // Negative means mirrored: across (10, 0) with down (0, 5) gives 50, no flip, while across
    // (-10, 0) gives -50, a 180 degree turn plus a flip.
    p.flipVertical = across.x * down.y - across.y * down.x < 0;
    const float unitsWide = transform.rect().width();
    const float unitsHigh = transform.rect().height();
    // A rectangle with no width takes its scale from its height, which avoids dividing by zero.
    p.scale = unitsWide > 0 ? width / unitsWide : (unitsHigh > 0 ? height / unitsHigh : 0);
    return p;
}

}  // namespace engine::ui
