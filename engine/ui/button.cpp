/*
 * Turns pointer events into a tint on a graphic and calls to click listeners. Down and up maintain
 * the set of pointers holding the button, then showState picks the tint from that set and the
 * interactable flag; the click arrives as an event of its own.
 */
#include "engine/ui/button.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Button::setInteractable(bool on) {
    interactable_ = on;
    showState();
}

void Button::setTargetGraphic(core::Ref<Graphic> graphic) {
    // The old graphic gives up its tint first: after the assignment tinted() would no longer find
    // it.
    if (Graphic* old = tinted()) old->setStateTint({});
    targetGraphic_ = graphic;
    showState();
}

bool Button::takes(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Button::onPointerDown(const PointerEvent& event) {
    pressedBy_.insert(event.pointerId);
    showState();
}

void Button::onPointerUp(const PointerEvent& event) {
    pressedBy_.erase(event.pointerId);
    showState();
}

void Button::onPointerClick(const PointerEvent&) {
    // Checked here and not in takes(), so a button that is not interactable still absorbs the
    // click instead of letting it pass to an ancestor.
    if (interactable_) onClick_.invoke();
}

void Button::onDisabled() {
    // The event system sends no up to a disabled component, so a press kept here would still count
    // as held after enabling.
    pressedBy_.clear();
    if (Graphic* g = tinted()) g->setStateTint({});
}

Graphic* Button::tinted() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return sceneObject().getComponent<Graphic>();
}

void Button::showState() {
    Graphic* g = tinted();
    if (!g) return;
    if (!interactable_)
        g->setStateTint(disabledTint_);
    else if (isPressed())
        g->setStateTint(pressedTint_);
    else
        g->setStateTint(normalTint_);
}

void Button::describe(core::ComponentTypes& types) {
    types.add<Button>("Button")
        .field("interactable", &Button::interactable_)
        .field("onClick", &Button::onClick_)
        .field("targetGraphic", &Button::targetGraphic_)
        .field("normalTint", &Button::normalTint_)
        .field("pressedTint", &Button::pressedTint_)
        .field("disabledTint", &Button::disabledTint_);
}

}  // namespace engine::ui
