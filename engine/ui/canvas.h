#pragma once
// The root of a UI tree. A root canvas (one with no canvas above it) covers the whole screen: its
// rectangle is the screen size divided by its scale (from a CanvasScaler on the same object, else 1),
// so its children lay out in canvas units whatever the screen. Canvases draw in order of their sort
// order (higher on top); within a canvas, later siblings and children draw on top of earlier ones.
// A disabled canvas, root or nested, hides its whole tree from drawing and from pointer events.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

class Canvas : public core::Component {
public:
    Canvas() { markKind(core::kind_bit::canvas); }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Screen points per canvas unit.
    float scale() const { return scale_; }
    // The canvas rectangle's size in canvas units.
    core::Vec2 size() const;
    // No canvas on any ancestor.
    bool isRoot() const;

    // Fits a root canvas to a screen of this many points (a nested canvas keeps its own layout).
    void fitScreen(core::Vec2 screenSize);
    // Fits it again to the engine's current screen size (after its scaler changed).
    void refit();

    static void describe(core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    int sortOrder_ = 0;
    float scale_ = 1;
};

}  // namespace engine::ui

template <>
struct engine::core::IndexedKind<engine::ui::Canvas> {
    static constexpr bool indexed = true;
    static constexpr uint32_t bit = kind_bit::canvas;
};
