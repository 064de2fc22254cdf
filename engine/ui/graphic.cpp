/*
 * Hit tests go through the object's RectTransform, fetched on each call, and the drawn colour is a
 * channel-by-channel product, so a white tint changes nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(sceneObject());
}

bool Graphic::containsScreenPoint(core::Vec2 screen) const {
    return rectTransform().containsScreenPoint(screen);
}

core::Colour Graphic::drawColour() const {
    return {colour_.r * stateTint_.r, colour_.g * stateTint_.g, colour_.b * stateTint_.b,
            colour_.a * stateTint_.a};
}

}  // namespace engine::ui
