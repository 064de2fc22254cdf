#pragma once
// Widgets placed by their screen rectangle: (x, y, width, height) in points from the parent's upper-left
// corner, y down, with the default centre pivot. Under a root canvas of scale 1 these are screen points.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace test_support {

inline engine::core::SceneObject* placeWidget(engine::core::SceneObject* parent, const std::string& name,
                                              float x, float y, float width, float height) {
    engine::core::SceneObject* o = parent->createChild(name);
    auto& t = engine::ui::RectTransform::of(*o);
    t.setAnchors({0, 1}, {0, 1});
    t.setSizeDelta({width, height});
    t.setAnchoredPosition({x + width * 0.5f, -(y + height * 0.5f)});
    return o;
}

// The same with an image on it, so that it draws and takes pointer events.
inline engine::core::SceneObject* placeImage(engine::core::SceneObject* parent, const std::string& name,
                                             float x, float y, float width, float height) {
    engine::core::SceneObject* o = placeWidget(parent, name, x, y, width, height);
    o->addComponent<engine::ui::Image>();
    return o;
}

}  // namespace test_support
