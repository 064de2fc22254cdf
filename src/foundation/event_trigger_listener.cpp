/*
 * Passes each pointer or selection call on to the callback of the same purpose, handing it the
 * scene object through relay, which skips callbacks that are not set.
 */
#include "src/foundation/event_trigger_listener.h"

namespace game::foundation {

EventTriggerListener* EventTriggerListener::Get(engine::core::SceneObject* go) {
    if (!go) return nullptr;
    // Callers asking for the same object share one listener, so assigning a callback replaces the
    // one an earlier caller set.
    if (auto* existing = go->getComponent<EventTriggerListener>()) return existing;
    return go->addComponent<EventTriggerListener>();
}

void EventTriggerListener::onPointerClick(const engine::ui::PointerEvent&) {
    relay(onClick);
}

void EventTriggerListener::onPointerDown(const engine::ui::PointerEvent& eventData) {
    relay(onDown);
    // Looked up only after onDown has run, so a callback that onDown installs already gets this
    // press.
    if (onDownEvent) onDownEvent(eventData);
}

void EventTriggerListener::onPointerEnter(const engine::ui::PointerEvent&) {
    relay(onEnter);
}

void EventTriggerListener::onPointerExit(const engine::ui::PointerEvent&) {
    relay(onExit);
}

void EventTriggerListener::onPointerUp(const engine::ui::PointerEvent& eventData) {
    relay(onUp);
    if (onUpEvent) onUpEvent(eventData);
}

void EventTriggerListener::OnSelect() {
    relay(onSelect);
}

void EventTriggerListener::OnUpdateSelected() {
    relay(onUpdateSelect);
}

}  // namespace game::foundation
