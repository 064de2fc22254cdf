#include "src/levels/mouse_wheel_hint.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/event_source.h"
#include "engine/ui/text.h"

namespace game::levels {

void MouseWheelHint::onEnabled() {
    auto* text = sceneObject().getComponent<engine::ui::Text>();
    if (!text) return;
    // Headless there is no window and so no mouse to tell about.
    const auto* window = engine()->findService<engine::platform::EventSource>();
    text->setEnabled(window && !window->touchScreenPresent());
}

void MouseWheelHint::describe(engine::core::ComponentTypes& types) {
    types.add<MouseWheelHint>("MouseWheelHint");
}

}  // namespace game::levels
