/*
 * Overlays a sparse set of landscape values on an object's portrait layout. Creation checks the
 * screen size and, if it is wider than tall, runs apply(), which writes the values that are
 * present through the setters of the rectangle, image and grid. The portrait values they replace
 * are not kept, so apply() can't be undone from here.
 */
#include "engine/ui/landscape_layout.h"

#include "engine/core/component_types.h"
#include "engine/core/optional_field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void LandscapeLayout::onCreated() {
    if (isLandscape(engine()->service<CanvasRegistry>().screenSize())) apply();
}

void LandscapeLayout::apply() {
    RectTransform& rect = RectTransform::of(sceneObject());
    // An absent value leaves the portrait one standing. A present zero is still written, since the
    // test is for presence and not for the value.
    if (anchorMin_) rect.setAnchorMin(*anchorMin_);
    if (anchorMax_) rect.setAnchorMax(*anchorMax_);
    if (pivot_) rect.setPivot(*pivot_);
    if (sizeDelta_) rect.setSizeDelta(*sizeDelta_);
    if (anchoredPosition_) rect.setAnchoredPosition(*anchoredPosition_);
    if (scale_) sceneObject().setLocalScale({*scale_, *scale_, 1});
    if (auto* image = sceneObject().getComponent<Image>(); image && sprite_) image->setSprite(*sprite_);
    if (auto* grid = sceneObject().getComponent<GridLayout>()) {
        if (columnCount_) grid->setColumnCount(*columnCount_);
        if (cellSize_) grid->setCellSize(*cellSize_);
        if (spacing_) grid->setSpacing(*spacing_);
        // Runs even when no grid value differs, because the rectangle changed above may have moved
        // the cells. It must come last to use the new size and columns.
        grid->layout();
    }
}

void LandscapeLayout::describe(core::ComponentTypes& types) {
    types.add<LandscapeLayout>("LandscapeLayout")
        .field("anchorMin", &LandscapeLayout::anchorMin_)
        .field("anchorMax", &LandscapeLayout::anchorMax_)
        .field("pivot", &LandscapeLayout::pivot_)
        .field("sizeDelta", &LandscapeLayout::sizeDelta_)
        .field("anchoredPosition", &LandscapeLayout::anchoredPosition_)
        .field("scale", &LandscapeLayout::scale_)
        .field("columnCount", &LandscapeLayout::columnCount_)
        .field("cellSize", &LandscapeLayout::cellSize_)
        .field("spacing", &LandscapeLayout::spacing_)
        .field("sprite", &LandscapeLayout::sprite_);
}

}  // namespace engine::ui
