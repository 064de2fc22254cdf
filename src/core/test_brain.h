#pragma once
// A development aid: writes the name of its authored level type to the engine log before its first
// frame.
#include "engine/core/component.h"
#include "src/core/level_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class TestBrain : public engine::core::Component {
public:
    LevelType levelType = LevelType::LevelClickOnTheButton;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::core
