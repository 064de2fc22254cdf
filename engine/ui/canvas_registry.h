#pragma once
// The engine's enabled canvases and the screen size (in pointer points) that root canvases fit.
// Before hit testing and before drawing, updateLayout() brings every rectangle under the root canvases
// up to date and runs their grid layouts, so both see the tree as game code left it this frame.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::ui {

class Canvas;

class CanvasRegistry : public core::EngineService {
public:
    explicit CanvasRegistry(core::Engine&) {}

    core::Vec2 screenSize() const { return screenSize_; }
    // Refits every root canvas when the size changes.
    void setScreenSize(core::Vec2 size);

    // Enabled root canvases, drawn first to last: by sort order, then in the order they were enabled.
    std::vector<Canvas*> rootCanvases() const;
    // The same into `out` (cleared first): a caller that keeps `out` allocates nothing once it has
    // grown, as every frame's layout, hit test and drawing need.
    void rootCanvases(std::vector<Canvas*>& out) const;

    void updateLayout();

    // Canvases register themselves while enabled.
    void add(Canvas& canvas);
    void remove(Canvas& canvas);

private:
    core::Vec2 screenSize_{};
    std::vector<core::Ref<Canvas>> canvases_;  // in the order enabled
    std::vector<Canvas*> layoutRoots_;         // updateLayout's, kept between frames
};

}  // namespace engine::ui
