#pragma once
// Makes the number race's row of digit slots slide one slot to the left on every scoring press
// instead of jumping: the digits move at once (the level does that), and the row starts one slot to
// the right and glides back into place.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {
class LevelBase;
}

namespace game::levels {

class ConveyorSlide : public engine::core::Component {
public:
    // The level whose score moves the row.
    engine::core::Ref<core::LevelBase> level;
    // From one slot's centre to the next, in canvas units.
    float slotStep = 86;
    double seconds = 0.12;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void afterFrameUpdates() override;

private:
    int lastScore_ = 0;
    double left_ = 0;
    bool haveRest_ = false;
    engine::core::Vec2 rest_{};

    void place(float offset);
};

}  // namespace game::levels
