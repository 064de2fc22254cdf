#include "src/levels/button_press.h"

#include "engine/core/component_types.h"

namespace game::levels {

bool ButtonPress::takes(engine::ui::PointerEventKind kind) const {
    using Kind = engine::ui::PointerEventKind;
    return kind == Kind::Down || kind == Kind::Up || kind == Kind::Exit;
}

void ButtonPress::OnPointerDown(const engine::ui::PointerEvent&) {
    isPress = true;
    OnDownEvent.Invoke();
}

void ButtonPress::OnPointerUp(const engine::ui::PointerEvent&) {
    EndPress();
}

void ButtonPress::OnPointerExit(const engine::ui::PointerEvent&) {
    EndPress();
}

// A lifted finger is sent both an up and an exit, and a finger dragged off is sent the up later,
// wherever it is lifted: only the first of them ends the press.
void ButtonPress::EndPress() {
    if (!isPress) return;
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::afterFrameUpdates() {
    if (isPress) m_voidEvent.Invoke();
}

void ButtonPress::describe(engine::core::ComponentTypes& types) {
    types.add<ButtonPress>("ButtonPress")
        .field("m_voidEvent", &ButtonPress::m_voidEvent)
        .field("m_ExitEvent", &ButtonPress::m_ExitEvent)
        .field("OnDownEvent", &ButtonPress::OnDownEvent);
}

}  // namespace game::levels
