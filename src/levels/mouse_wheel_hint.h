#pragma once
// A one-line hint for players without a touch screen, on the two scale levels: the mouse wheel
// spreads and pinches there. Its text shows only in a window on a system with no touch screen.
#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class MouseWheelHint : public engine::core::Component {
public:
    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
};

}  // namespace game::levels
