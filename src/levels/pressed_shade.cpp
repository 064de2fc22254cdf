/*
 * Copies the held state of a ButtonDown onto a cover object after the frame's updates, and does
 * nothing while either reference is unset.
 */
#include "src/levels/pressed_shade.h"

#include "engine/core/component_types.h"
#include "src/levels/button_down.h"

namespace game::levels {

void PressedShade::afterFrameUpdates() {
    const ButtonDown* reporter = buttonDown.get();
    engine::core::SceneObject* cover = shade.get();
    if (!reporter || !cover) return;
    // Comparing first means setActive is called only when the state changes, not every frame.
    if (cover->activeSelf() != reporter->isButtonDown) cover->setActive(reporter->isButtonDown);
}

void PressedShade::describe(engine::core::ComponentTypes& types) {
    types.add<PressedShade>("PressedShade")
        .field("buttonDown", &PressedShade::buttonDown)
        .field("shade", &PressedShade::shade);
}

}  // namespace game::levels
