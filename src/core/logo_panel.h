#pragma once
// Shows a logo for a fixed time, then loads the next scene.
#include <string>

#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class LogoPanel : public engine::core::Component {
public:
    float logoDurTime = 0;  // seconds
    std::string NextScene;

    void LoadGameScene();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::core
