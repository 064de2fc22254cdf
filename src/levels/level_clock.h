#pragma once
// The clock level: one finger circling over the clock face turns both hands clockwise, the hour hand
// at a twelfth of the minute hand's speed; every twelve full turns of the minute hand (one round of
// the hour hand) score one point. Anticlockwise turning moves nothing.
#include <memory>

#include "engine/core/ref.h"
#include "engine/input/one_finger_rotation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
class SceneObject;
}  // namespace engine::core

namespace game::levels {

class LevelClock : public core::LevelBase {
public:
    // Clockwise degrees that make one point: twelve turns of the minute hand.
    static constexpr float kDegreesPerPoint = -4320;

    engine::core::Ref<engine::ui::Text> scoreText;
    engine::core::Ref<engine::ui::Image> minImage;
    engine::core::Ref<engine::ui::Image> hourImage;
    // The clock face: the gesture only takes a finger that lands on it, and turns about its centre.
    engine::core::Ref<engine::core::SceneObject> rotateObject;
    // Degrees turned since the last point; negative while turning clockwise.
    float totalAngle = 0;

    void ResetLevel() override;
    void UpdateScore();
    void AddScore();
    void RotationGestureUpdated(engine::input::GestureRecognizer& gesture);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    // Registered once and kept for the life of the level; the recogniser only holds it weakly.
    std::shared_ptr<engine::input::OneFingerRotation> rotationGesture =
        std::make_shared<engine::input::OneFingerRotation>();

    bool LandsOnFace(engine::core::Vec2 screenPoint) const;
    engine::core::Vec2 FaceCentre() const;
};

}  // namespace game::levels
