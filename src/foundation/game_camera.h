#pragma once
// Fits the game's orthographic camera to the screen's shape once, before its first frame: portrait and
// square screens see a half-height of sizeMax, screens at least 1.778 times as wide as tall sizeMin,
// and those between an interpolation of the two. It also records where the midpoints of the four
// screen edges lie in the world.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "src/foundation/orthographic_camera.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class GameCamera : public engine::core::Singleton<GameCamera> {
public:
    // A second camera; nothing uses it.
    engine::core::Ref<OrthographicCamera> lightCamera;
    // The camera that is fitted.
    engine::core::Ref<OrthographicCamera> curCamera;
    // Screen pixels at the last fitting, and width / height.
    float width = 0;
    float height = 0;
    float rate = 0;
    float sizeMin = 5;
    float sizeMax = 9;
    engine::core::Vec3 leftCenterPos;
    engine::core::Vec3 rightCenterPos;
    engine::core::Vec3 topCenterPos;
    engine::core::Vec3 bottomCenterPos;

    void SetCameraSize();
    void SetLeftRightPos();
    // Re-project the left (right) edge midpoint with the stored screen size, keep it and answer its x.
    float BorderLeftX();
    float BorderRightX();
    // The stored top (bottom) edge midpoint's y.
    float BorderTopY() const { return topCenterPos.y; }
    float BorderBottomY() const { return bottomCenterPos.y; }

    // The half-height for an aspect ratio (width / height).
    float HalfHeightFor(float aspectRate) const;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    float rateMin = 1;
    float rateMax = 1.778f;

    engine::core::Vec3 EdgePoint(float x, float y) const;
};

}  // namespace game::foundation
