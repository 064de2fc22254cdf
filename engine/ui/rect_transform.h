#pragma once
// Where a UI object sits inside its parent's rectangle: anchors (fractions of the parent rectangle,
// min and max), a pivot (fraction of its own rectangle), a size delta and an anchored position (the
// pivot's offset from the anchor reference point). Rotation (Z) and scale are the scene object's own.
//
// UI space is y up; the scene object's local position is the pivot's place in the parent's space, kept
// in step with the anchored position. A move made directly through the scene object (a tween, a drag)
// is adopted as a new anchored position the next time this transform is read; a change of the parent's
// rectangle re-places the object by its anchored position. World space is screen points with y up, so
// screen (x, y down) is world (x, screen height - y).
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

class Canvas;

class RectTransform : public core::Component {
public:
    RectTransform() { markKind(core::kind_bit::rectTransform); }
    // The object's rectangle transform, added when it has none.
    static RectTransform& of(core::SceneObject& object);

    core::Vec2 anchorMin() const { return anchorMin_; }
    core::Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(core::Vec2 anchor);
    void setAnchorMax(core::Vec2 anchor);
    void setAnchors(core::Vec2 min, core::Vec2 max);
    core::Vec2 pivot() const { return pivot_; }
    void setPivot(core::Vec2 pivot);
    core::Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(core::Vec2 delta);
    core::Vec2 anchoredPosition() const;
    void setAnchoredPosition(core::Vec2 position);

    // The anchors' share of the parent's size plus the size delta.
    core::Vec2 size() const;
    // In this object's own space (its pivot at the origin), before its rotation and scale.
    Rect rect() const;
    // The same rectangle in the parent's space, where the parent's pivot is the origin.
    Rect rectInParent() const;
    // The parent's rectangle in the parent's space; a point at the origin when the parent has no
    // rectangle transform.
    Rect parentRect() const;

    // Own space to world (screen points, y up), after bringing this object and its ancestors up to date.
    core::Matrix4 localToWorld() const;
    core::Vec2 localToScreen(core::Vec2 local) const;
    // None when the object is squashed flat (a zero scale, or turned edge-on).
    std::optional<core::Vec2> screenToLocal(core::Vec2 screen) const;
    // Whether a screen point falls inside the rectangle as drawn (rotation and scale honoured).
    bool containsScreenPoint(core::Vec2 screen) const;
    // Corners in screen points: lower-left, upper-left, upper-right, lower-right of the rectangle.
    std::array<core::Vec2, 4> screenCorners() const;
    core::Vec2 screenCentre() const;

    // The root canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    // Screen points to world and back (the y flip uses the screen size of the engine's canvases).
    core::Vec2 screenToWorld(core::Vec2 screen) const;
    core::Vec2 worldToScreen(core::Vec2 world) const;

    // Brings the scene object's local position in line with the anchored position (see above).
    void sync() const;
    // The same against the parent's rectangle as given (the frame's layout passes it down instead of
    // each level asking up its chain); answers this rectangle in its own space.
    Rect layOut(const Rect& parentRect) const;

    static void describe(core::ComponentTypes& types);

protected:
    void onCreated() override { sync(); }

private:
    core::Vec2 anchorMin_{0.5f, 0.5f};
    core::Vec2 anchorMax_{0.5f, 0.5f};
    core::Vec2 pivot_{0.5f, 0.5f};
    core::Vec2 sizeDelta_{100, 100};
    mutable core::Vec2 anchoredPosition_{};

    // What the last placement wrote and against which parent rectangle.
    mutable bool placed_ = false;
    mutable core::Vec2 placedAt_{};
    mutable Rect placedAgainst_{};

    core::Vec2 sizeAgainst(const Rect& parent) const;
    Rect rectAgainst(const Rect& parent) const;
    void syncAgainst(const Rect& parent) const;
    core::Vec2 anchorReference(const Rect& parent) const;
    void place(const Rect& parent) const;
    void syncChain() const;
    float screenHeight() const;
};

}  // namespace engine::ui

template <>
struct engine::core::IndexedKind<engine::ui::RectTransform> {
    static constexpr bool indexed = true;
    static constexpr uint32_t bit = kind_bit::rectTransform;
};
