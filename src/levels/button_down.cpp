/*
 * Raises onButtonDown for pointer downs and tracks the hold in two opposite flags.
 */
#include "src/levels/button_down.h"

#include "engine/core/component_types.h"
#include "engine/log/log.h"

namespace game::levels {

bool ButtonDown::takes(engine::ui::PointerEventKind kind) const {
    return kind == engine::ui::PointerEventKind::Down || kind == engine::ui::PointerEventKind::Up;
}

void ButtonDown::OnPointerDown(const engine::ui::PointerEvent&) {
    engine::log::plain("OnPointerDown");
    // A further press during a hold leaves the flags alone, yet still raises the event. The first
    // release ends the hold, even if another finger stays down.
    if (isButtonUp) {
        isButtonDown = true;
        isButtonUp = false;
    }
    onButtonDown.Invoke();
}

void ButtonDown::OnPointerUp(const engine::ui::PointerEvent&) {
    isButtonDown = false;
    isButtonUp = true;
}

void ButtonDown::describe(engine::core::ComponentTypes& types) {
    types.add<ButtonDown>("ButtonDown").field("onButtonDown", &ButtonDown::onButtonDown);
}

}  // namespace game::levels
