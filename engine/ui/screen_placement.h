#pragma once
// A UI rectangle as the renderer draws it: an upright destination in output pixels turned about its
// centre, mirrored when the transform flips it, and the pixels per canvas unit it ends up at.
#include "engine/render/geometry.h"

namespace engine::ui {

class RectTransform;

struct ScreenPlacement {
    render::Rect destination;
    render::Rotation rotation;
    bool flipVertical = false;  // a mirrored transform: drawn turned and flipped upside down
    float scale = 0;            // output pixels per canvas unit along the rectangle's width

    // pixelsPerPoint: output pixels per screen point (above 1 on a high-DPI window).
    static ScreenPlacement of(const RectTransform& transform, float pixelsPerPoint);
};

}  // namespace engine::ui
