/*
 * Ties a canvas to the registry while it is enabled and gives a root canvas the scale and size
 * that make it cover the screen. The registry calls fitScreen when a canvas is added and when the
 * screen size changes; refit repeats it with the size the registry holds.
 */
#include "engine/ui/canvas.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

core::Vec2 Canvas::size() const {
    return RectTransform::of(sceneObject()).size();
}

bool Canvas::isRoot() const {
    for (core::SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::fitScreen(core::Vec2 screenSize) {
    if (!isRoot()) return;
    const auto* scaler = sceneObject().getComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    scale_ = scaler && scaler->enabled() ? scaler->scaleFor(screenSize) : 1.0f;
    core::SceneObject& object = sceneObject();
    object.setLocalScale({scale_, scale_, 1});
    object.setLocalRotation({});
    RectTransform& t = RectTransform::of(object);
    t.setAnchors({}, {});
    // At scale 2 a 1600 by 1200 screen gives 800 by 600 units. The position below stays in screen
    // points, so a pivot of (0.5, 0.5) goes to (800, 600).
    t.setSizeDelta(screenSize * (1.0f / scale_));
    const core::Vec2 pivot = t.pivot();
    t.setAnchoredPosition({pivot.x * screenSize.x, pivot.y * screenSize.y});
}

void Canvas::refit() {
    if (core::Engine* e = engine()) fitScreen(e->service<CanvasRegistry>().screenSize());
}

void Canvas::onEnabled() {
    if (core::Engine* e = engine()) e->service<CanvasRegistry>().add(*this);
}

void Canvas::onDisabled() {
    if (core::Engine* e = engine()) e->service<CanvasRegistry>().remove(*this);
}

void Canvas::describe(core::ComponentTypes& types) {
    types.add<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder_);
}

}  // namespace engine::ui
