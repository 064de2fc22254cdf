#pragma once
// Chooses, once before its first frame, whether the UI canvas on its own object scales with the
// screen's width or its height: on a broad screen (long side less than ScreenMiddleRate times the
// short side) with the long side, on an elongated one with the short side; a square screen keeps the
// scaler's weight.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class UICanvasScaler : public engine::core::Component {
public:
    void SetCanvasScaler();
    // The canvas rectangle's current size; 0 without one.
    float CanvasWidth() const;
    float CanvasHeight() const;

    // The match weight (0 width, 1 height) for a screen of this many pixels; `current` for a square one.
    static float MatchFor(engine::core::Vec2 screenPixels, float screenMiddleRate, float current);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override { SetCanvasScaler(); }

private:
    engine::core::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::core::Ref<engine::ui::RectTransform> canvasRectTransform;
    float ScreenMiddleRate = 1.778f;
};

}  // namespace game::foundation
