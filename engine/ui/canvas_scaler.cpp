/*
 * Works out the canvas scale from the screen and a reference resolution, and has the canvas on the
 * same object fit itself again when a setter runs or the scaler is enabled or disabled.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void CanvasScaler::setReferenceResolution(core::Vec2 resolution) {
    referenceResolution_ = resolution;
    refitCanvas();
}

void CanvasScaler::setMatch(float weight) {
    match_ = std::clamp(weight, 0.0f, 1.0f);
    refitCanvas();
}

float CanvasScaler::scaleFor(core::Vec2 screenSize, core::Vec2 referenceResolution, float match) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Clamped again because the described field refers to match_ itself, past the clamp in
    // setMatch.
    const float w = std::clamp(match, 0.0f, 1.0f);
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    // For 1600 by 600 against 800 by 600 the logs are 1 and 0: match 0 gives 2, match 1 gives 1
    // and 0.5 gives about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * w);
}

void CanvasScaler::refitCanvas() {
    if (auto* canvas = sceneObject().getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        canvas->refit();
}

void CanvasScaler::describe(core::ComponentTypes& types) {
    types.add<CanvasScaler>("CanvasScaler")
        .field("referenceResolution", &CanvasScaler::referenceResolution_)
        .field("match", &CanvasScaler::match_);
}

}  // namespace engine::ui
