#pragma once
// A brief side-to-side shake of its own rectangle, played on a wrong tap so the player sees it was
// wrong besides hearing the tap. It always settles back where the layout put it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class WrongTapShake : public engine::core::Component {
public:
    // Widest swing in canvas units, and the length of the shake.
    float amplitude = 14;
    double seconds = 0.28;

    void Play();
    bool playing() const { return left_ > 0; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void everyFrame() override;
    void onDisabled() override;

private:
    double left_ = 0;
    engine::core::Vec2 rest_{};

    void moveBy(float x);
};

}  // namespace game::levels
