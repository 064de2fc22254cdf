#pragma once
// Scales a root canvas so a layout made for a reference resolution fits any screen. The match weight
// blends between fitting the width (0) and the height (1), logarithmically, so a screen twice as wide
// and half as tall as the reference is scaled 1 at a weight of 0.5:
//   scale = 2 ^ lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight), match)
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

class CanvasScaler : public core::Component {
public:
    core::Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(core::Vec2 resolution);
    float match() const { return match_; }
    void setMatch(float weight);

    float scaleFor(core::Vec2 screenSize) const { return scaleFor(screenSize, referenceResolution_, match_); }
    // 1 for an empty screen or reference, which have no meaningful ratio.
    static float scaleFor(core::Vec2 screenSize, core::Vec2 referenceResolution, float match);

    static void describe(core::ComponentTypes& types);

protected:
    void onEnabled() override { refitCanvas(); }
    void onDisabled() override { refitCanvas(); }

private:
    core::Vec2 referenceResolution_{800, 600};
    float match_ = 0;

    void refitCanvas();
};

}  // namespace engine::ui
