/*
 * Turns anchors, pivot, size delta and anchored position into the object's local position, and
 * converts points between local, world and screen space. Sizes are worked out on demand up the
 * parent chain, but the position is cached: place() writes it and remembers both the result and
 * the parent rectangle used. syncAgainst() compares those with the present state to pick up moves
 * made directly on the object and changes of the parent. Screen conversions first sync the whole
 * chain from the root.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"

namespace engine::ui {

using core::Vec2;

namespace {
Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform& RectTransform::of(core::SceneObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return *object.addComponent<RectTransform>();
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    setAnchors(anchor, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 anchor) {
    setAnchors(anchorMin_, anchor);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Absorbs any direct move of the object while the old anchors still hold; otherwise place()
    // would overwrite that move. The other setters that re-place the object sync first for the
    // same reason.
    sync();
    anchorMin_ = min;
    anchorMax_ = max;
    place(parentRect());
}

void RectTransform::setPivot(Vec2 pivot) {
    sync();
    pivot_ = pivot;
    place(parentRect());
}

// No re-placing is needed: the pivot's position doesn't depend on the size delta, so the rectangle
// grows around it.
void RectTransform::setSizeDelta(Vec2 delta) {
    sync();
    sizeDelta_ = delta;
}

Vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    sync();
    anchoredPosition_ = position;
    place(parentRect());
}

Rect RectTransform::parentRect() const {
    core::SceneObject* parent = sceneObject().parent();
    if (!parent) return {};
    auto* parentTransform = parent->getComponent<RectTransform>();
    return parentTransform ? parentTransform->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    return sizeAgainst(parentRect());
}

Vec2 RectTransform::sizeAgainst(const Rect& parent) const {
    // In a 200 wide parent, anchors at 0.25 and 0.75 with a size delta of 20 give 100 + 20 = 120.
    return times(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
}

Rect RectTransform::rect() const {
    return rectAgainst(parentRect());
}

Rect RectTransform::rectAgainst(const Rect& parent) const {
    const Vec2 s = sizeAgainst(parent);
    // Local space has its origin at the pivot: a width of 120 with pivot 0.25 runs from -30 to 90.
    const Vec2 min = times(pivot_, s) * -1.0f;
    return {min, min + s};
}

Rect RectTransform::rectInParent() const {
    const Vec2 s = size();
    const Vec2 pivotAt = anchorReference(parentRect()) + anchoredPosition();
    const Vec2 min = pivotAt - times(pivot_, s);
    return {min, min + s};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
    const Vec2 boxMin = parent.min + times(anchorMin_, parent.size());
    const Vec2 boxMax = parent.min + times(anchorMax_, parent.size());
    // The pivot also picks the point between the anchors that the anchored position is measured
    // from. Anchors 0 and 1 over a parent running from -100 to 100 with pivot 0.5 give 0.
    return boxMin + times(boxMax - boxMin, pivot_);
}

void RectTransform::place(const Rect& parent) const {
    const Vec2 at = anchorReference(parent) + anchoredPosition_;
    core::SceneObject& object = sceneObject();
    // Keeps z, which the layout doesn't govern.
    object.setLocalPosition({at.x, at.y, object.localPosition().z});
    placedAt_ = at;
    placedAgainst_ = parent;
    placed_ = true;
}

void RectTransform::sync() const {
    syncAgainst(parentRect());
}

Rect RectTransform::layOut(const Rect& parent) const {
    syncAgainst(parent);
    return rectAgainst(parent);
}

void RectTransform::syncAgainst(const Rect& parent) const {
    const core::Vec3 local = sceneObject().localPosition();
    if (!placed_) {
        // First placement: the anchored position (from scene data or code) decides.
        place(parent);
        return;
    }
    const bool movedOutside = local.x != placedAt_.x || local.y != placedAt_.y;
    if (movedOutside) {
        // Uses the old parent rectangle, since the move was made relative to it. If the reference
        // was 40 and x is now 55, the anchored x becomes 15, which the step below then carries
        // over to a changed parent.
        anchoredPosition_ = Vec2{local.x, local.y} - anchorReference(placedAgainst_);
        placedAt_ = {local.x, local.y};
    }
    if (parent != placedAgainst_) place(parent);
}

namespace {

// Outermost first, each level placed against the rectangle the level above just answered, so the
// chain costs its depth once. Recursion rather than a list of the chain: hit tests run this for every
// widget they look at, every frame, and must not allocate. Answers the object's rectangle (a point
// at the origin without a rectangle transform, as its children see it).
Rect syncFromRoot(const core::SceneObject& object) {
    const Rect parent = object.parent() ? syncFromRoot(*object.parent()) : Rect{};
    auto* t = object.getComponent<RectTransform>();
    return t ? t->layOut(parent) : Rect{};
}

}  // namespace

void RectTransform::syncChain() const {
    syncFromRoot(sceneObject());
}

core::Matrix4 RectTransform::localToWorld() const {
    // The world matrix is built from local positions, so stale ancestors must be placed before it
    // is read.
    syncChain();
    return sceneObject().localToWorld();
}

float RectTransform::screenHeight() const {
    core::Engine* e = engine();
    return e ? e->service<CanvasRegistry>().screenSize().y : 0.0f;
}

Vec2 RectTransform::screenToWorld(Vec2 screen) const {
    // World y runs up and screen y down: on a screen 600 high, screen y 100 is world y 500. The
    // same flip converts back.
    return {screen.x, screenHeight() - screen.y};
}
Vec2 RectTransform::worldToScreen(Vec2 world) const {
    return {world.x, screenHeight() - world.y};
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
    const core::Vec3 world = localToWorld().transformPoint({local.x, local.y, 0});
    return worldToScreen({world.x, world.y});
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screen) const {
    // The UI is seen straight on, so only the x and y columns of the transform matter.
    const core::Matrix4 m = localToWorld();
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    const float det = a * d - b * c;
    // A rectangle scaled to nothing on an axis has no inverse, so no screen point maps into it.
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const Vec2 world = screenToWorld(screen);
    const float x = world.x - m.at(0, 3), y = world.y - m.at(1, 3);
    // Inverts the 2 by 2 part after removing the translation. With scale 2 and an offset of (20,
    // 10) left over, the determinant is 4 and the result is (10, 5).
    return Vec2{(d * x - b * y) / det, (a * y - c * x) / det};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const std::optional<Vec2> local = screenToLocal(screen);
    // Testing in local space lets a rotated or scaled widget use the plain rectangle check.
    return local && rect().contains(*local);
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    const Rect r = rect();
    // Local order is lower left, upper left, upper right, lower right; rotation or a negative
    // scale can change how they lie on screen.
    return {localToScreen(r.min), localToScreen({r.min.x, r.max.y}), localToScreen(r.max),
            localToScreen({r.max.x, r.min.y})};
}

Vec2 RectTransform::screenCentre() const {
    return localToScreen(rect().centre());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Walks to the root without stopping, so the outermost canvas wins over nested ones; null when
    // there is none.
    for (core::SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::describe(core::ComponentTypes& types) {
    types.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace engine::ui
