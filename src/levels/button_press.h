#pragma once
// Press-and-hold: raises an event once every frame, after the frame's updates, while its widget is
// held. The hold ends at the release, when the pointer leaves the widget or when the widget goes
// inactive; coming back while still held does not press it again.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "src/foundation/callback_list.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class ButtonPress : public engine::core::Component, public engine::ui::PointerHandler {
public:
    // Every frame while pressed.
    foundation::VoidEvent m_voidEvent;
    // When a press ends, by release or by the pointer leaving the widget.
    foundation::VoidEvent m_ExitEvent;
    // When a press begins.
    foundation::VoidEvent OnDownEvent;

    bool IsPress() const { return isPress; }
    void IsPress(bool pressed) { isPress = pressed; }

    bool takes(engine::ui::PointerEventKind kind) const override;
    void onPointerDown(const engine::ui::PointerEvent& eventData) override { OnPointerDown(eventData); }
    void onPointerUp(const engine::ui::PointerEvent& eventData) override { OnPointerUp(eventData); }
    void onPointerExit(const engine::ui::PointerEvent& eventData) override { OnPointerExit(eventData); }

    void OnPointerDown(const engine::ui::PointerEvent& eventData);
    void OnPointerUp(const engine::ui::PointerEvent& eventData);
    void OnPointerExit(const engine::ui::PointerEvent& eventData);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void afterFrameUpdates() override;
    // The release of a widget that is gone never arrives: going inactive ends the press.
    void onDisabled() override { EndPress(); }

private:
    bool isPress = false;

    void EndPress();
};

}  // namespace game::levels
