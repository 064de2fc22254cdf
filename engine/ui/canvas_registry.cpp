#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Top down, each object placed against its parent's rectangle as the parent's own placement answered
// it: once per object, however deep the tree.
void updateSubtree(core::SceneObject& object, const Rect& parentRect) {
    if (!object.activeSelf()) return;
    auto* t = object.getComponent<RectTransform>();
    const Rect own = t ? t->layOut(parentRect) : Rect{};
    object.forEachComponent<GridLayout>([&own](GridLayout& grid) {
        if (grid.enabled()) grid.layout(own);
    });
    for (size_t i = 0; i < object.childCount(); ++i) updateSubtree(*object.child(i), own);
}

}  // namespace

void CanvasRegistry::setScreenSize(core::Vec2 size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    for (Canvas* c : rootCanvases()) c->fitScreen(size);
}

std::vector<Canvas*> CanvasRegistry::rootCanvases() const {
    std::vector<Canvas*> roots;
    rootCanvases(roots);
    return roots;
}

void CanvasRegistry::rootCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c || !c->isRoot()) continue;
        // Insertion keeps equal sort orders in the order enabled; std::stable_sort would take a
        // buffer from the heap every call.
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->sortOrder() > c->sortOrder()) --at;
        out.insert(at, c);
    }
}

void CanvasRegistry::updateLayout() {
    rootCanvases(layoutRoots_);
    for (Canvas* c : layoutRoots_) {
        const auto* t = c->sceneObject().getComponent<RectTransform>();
        updateSubtree(c->sceneObject(), t ? t->parentRect() : Rect{});
    }
}

void CanvasRegistry::add(Canvas& canvas) {
    std::erase_if(canvases_, [](const core::Ref<Canvas>& r) { return !r; });
    canvases_.emplace_back(&canvas);
    canvas.fitScreen(screenSize_);
}

void CanvasRegistry::remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const core::Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

}  // namespace engine::ui
