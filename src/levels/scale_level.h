#pragma once
// What the two scale levels share: a two-finger scale gesture that lives only while the level is
// enabled, an object scaled by the gesture in one direction only, and a point each time the object
// reaches its goal scale, after which it jumps back to its start scale. LevelSmall2Big and
// LevelBig2Small fix the direction, the scales, the object and the score text's key.
#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/input/two_finger_scale.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
class SceneObject;
}  // namespace engine::core

namespace game::levels {

class ScaleLevel : public core::LevelBase {
public:
    engine::core::Ref<engine::ui::Text> scoreText;

    void ResetLevel() override;
    void UpdateScore();
    void AddScore();
    void RotateGestureCallback(engine::input::GestureRecognizer& gesture);

protected:
    struct Rules {
        float defaultScale;
        float goalScale;
        // Spreading (multiplier above 1) moves the object; otherwise pinching (below 1) does.
        bool grows;
        std::string_view scoreKey;
    };
    explicit ScaleLevel(Rules rules) : rules_(rules), defaultScale(rules.defaultScale) {}

    // The object the gesture scales.
    virtual engine::core::SceneObject* ScaledObject() const = 0;

    void onEnabled() override;
    void onDisabled() override;

private:
    Rules rules_;
    std::shared_ptr<engine::input::TwoFingerScale> scaleGesture;
    float defaultScale;

    bool Moves(float multiplier) const;
    bool ReachedGoal(float scaleX) const;
};

}  // namespace game::levels
