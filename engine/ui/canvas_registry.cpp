#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

void updateSubtree(core::SceneObject& object) {
    if (!object.activeSelf()) return;
    if (auto* t = object.getComponent<RectTransform>()) t->sync();
    for (GridLayout* grid : object.getComponents<GridLayout>())
        if (grid->enabled()) grid->layout();
    for (size_t i = 0; i < object.childCount(); ++i) updateSubtree(*object.child(i));
}

}  // namespace

void CanvasRegistry::setScreenSize(core::Vec2 size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    for (Canvas* c : rootCanvases()) c->fitScreen(size);
}

std::vector<Canvas*> CanvasRegistry::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return roots;
}

void CanvasRegistry::updateLayout() {
    for (Canvas* c : rootCanvases()) updateSubtree(c->sceneObject());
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
