#pragma once
// Shows a shade over a keypad key or grid cell while a finger holds it, so the press is seen. It only
// reads the cell's pointer-down reporter; the face colour, which the colour levels read, stays
// untouched.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class ButtonDown;

class PressedShade : public engine::core::Component {
public:
    engine::core::Ref<ButtonDown> buttonDown;
    // Active exactly while the cell is held.
    engine::core::Ref<engine::core::SceneObject> shade;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void afterFrameUpdates() override;
};

}  // namespace game::levels
