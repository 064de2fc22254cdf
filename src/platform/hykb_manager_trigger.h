#pragma once
// Starts the store checks in the main scene, before its first frame, on every channel but GooglePlay
// and AppleStore. Those two never check; their store overlay is taken down without the finish event,
// so the player is not left behind it.
#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

class HYKBManagerTrigger : public engine::core::Component {
public:
    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::platform
