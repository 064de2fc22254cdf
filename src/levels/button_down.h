#pragma once
// Reports the moment a pointer lands on its widget (not the release), as the grid cells need. The
// event goes out on every pointer down, also a second finger on a widget already held.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "src/foundation/callback_list.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class ButtonDown : public engine::core::Component, public engine::ui::PointerHandler {
public:
    foundation::VoidEvent onButtonDown;
    // From a press until the next release.
    bool isButtonDown = false;

    bool takes(engine::ui::PointerEventKind kind) const override;
    void onPointerDown(const engine::ui::PointerEvent& eventData) override { OnPointerDown(eventData); }
    void onPointerUp(const engine::ui::PointerEvent& eventData) override { OnPointerUp(eventData); }

    void OnPointerDown(const engine::ui::PointerEvent& eventData);
    void OnPointerUp(const engine::ui::PointerEvent& eventData);

    static void describe(engine::core::ComponentTypes& types);

private:
    // From a release until the next press.
    bool isButtonUp = true;
};

}  // namespace game::levels
