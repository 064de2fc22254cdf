/*
 * Settles the canvas layout, then walks each root canvas's tree depth first and lets the graphics
 * draw themselves. One context, holding the renderer, the sprites and the pixel ratio, serves the
 * whole walk.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_source.h"

namespace engine::ui {

namespace {

void drawSubtree(core::SceneObject& object, DrawContext& context) {
    if (!object.activeSelf()) return;
    // Returning here skips the children too, while a disabled graphic below hides only itself.
    if (auto* canvas = object.getComponent<Canvas>(); canvas && !canvas->enabled()) return;
    object.forEachComponent<Graphic>([&context](Graphic& g) {
        if (g.enabled()) g.draw(context);
    });
    for (size_t i = 0; i < object.childCount(); ++i) drawSubtree(*object.child(i), context);
}

}  // namespace

void UiRenderer::draw(render::Renderer& renderer) {
    CanvasRegistry& canvases = engine_.service<CanvasRegistry>();
    canvases.updateLayout();
    const render::PixelSize output = renderer.outputSize();
    const render::PixelSize window = renderer.windowSize();
    // An output 2560 wide over a window 1280 wide gives 2 pixels per point; a window without width
    // gives 1 instead of a division by zero.
    DrawContext context{
        renderer, engine_.service<SpriteSource>(),
        window.width > 0 ? static_cast<float>(output.width) / static_cast<float>(window.width) : 1.0f};
    canvases.rootCanvases(canvases_);
    for (Canvas* canvas : canvases_) drawSubtree(canvas->sceneObject(), context);
}

}  // namespace engine::ui
