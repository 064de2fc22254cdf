/*
 * Passes one registry to the describe function of each UI component type in turn. A new UI
 * component needs its own line here to be registered along with the others.
 */
#include "engine/ui/ui_component_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/landscape_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void registerComponentTypes(core::ComponentTypes& types) {
    RectTransform::describe(types);
    Canvas::describe(types);
    CanvasScaler::describe(types);
    Image::describe(types);
    Text::describe(types);
    Button::describe(types);
    GridLayout::describe(types);
    LandscapeLayout::describe(types);
}

}  // namespace engine::ui
