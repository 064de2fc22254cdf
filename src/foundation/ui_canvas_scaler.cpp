/*
 * Sets a canvas scaler's match weight from the screen's proportions and reports the canvas size.
 * SetCanvasScaler finds the scaler and its rectangle, then stores the weight that MatchFor picks.
 * The size getters read that rectangle, so they give 0 until it has been found.
 */
#include "src/foundation/ui_canvas_scaler.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_registry.h"

namespace game::foundation {

namespace {

constexpr float kScaleWithWidth = 0;
constexpr float kScaleWithHeight = 1;

}  // namespace

float UICanvasScaler::MatchFor(engine::core::Vec2 screenPixels, float screenMiddleRate, float current) {
    const float w = screenPixels.x;
    const float h = screenPixels.y;
    // With the default rate of 1.778, a 1080x1920 screen has the ratio 1.7778, just under the
    // limit, so height is matched; 1080x2400 gives 2.22 and matches width.
    if (w < h) return screenMiddleRate > h / w ? kScaleWithHeight : kScaleWithWidth;
    if (h < w) return screenMiddleRate > w / h ? kScaleWithWidth : kScaleWithHeight;
    return current;
}

void UICanvasScaler::SetCanvasScaler() {
    canvasScaler = sceneObject().getComponent<engine::ui::CanvasScaler>();
    engine::ui::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    canvasRectTransform = scaler->sceneObject().getComponent<engine::ui::RectTransform>();
    const engine::core::Vec2 screen = engine()->service<engine::ui::CanvasRegistry>().screenSize();
    scaler->setMatch(MatchFor(screen, ScreenMiddleRate, scaler->match()));
}

float UICanvasScaler::CanvasWidth() const {
    const engine::ui::RectTransform* rect = canvasRectTransform.get();
    return rect ? rect->size().x : 0;
}

float UICanvasScaler::CanvasHeight() const {
    const engine::ui::RectTransform* rect = canvasRectTransform.get();
    return rect ? rect->size().y : 0;
}

void UICanvasScaler::describe(engine::core::ComponentTypes& types) {
    types.add<UICanvasScaler>("UICanvasScaler");
}

}  // namespace game::foundation
