#pragma once
// A position tween whose start, end and duration are authored in scene data: the values are taken
// once, when the tween is first enabled, so code may set others afterwards. It moves linearly.
#include "engine/core/math.h"
#include "engine/tween/position_tween.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class SlideTween : public engine::tween::PositionTween {
public:
    engine::core::Vec3 fromPosition;
    engine::core::Vec3 toPosition;
    float seconds = 1;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;

private:
    bool authoredTaken_ = false;
};

}  // namespace game::ui
