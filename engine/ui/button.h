#pragma once
// A pressable widget: it clicks when a pointer that pressed it is released over it, and calls its
// onClick listeners while interactable. While pressed (or not interactable) it tints its target graphic
// (the Graphic on its own object when none is set). It needs a graphic on its object or below it for
// pointers to hit.
#include <set>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/pointer_handler.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

class Graphic;

class Button : public core::Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    ListenerList& onClick() { return onClick_; }

    core::Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void setTargetGraphic(core::Ref<Graphic> graphic);
    // Held by at least one pointer.
    bool isPressed() const { return !pressedBy_.empty(); }

    bool takes(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

    static void describe(core::ComponentTypes& types);

protected:
    void onEnabled() override { showState(); }
    void onDisabled() override;

private:
    bool interactable_ = true;
    ListenerList onClick_;
    core::Ref<Graphic> targetGraphic_;
    core::Colour normalTint_{1, 1, 1, 1};
    core::Colour pressedTint_{0.78f, 0.78f, 0.78f, 1};
    core::Colour disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
    std::set<input::PointerId> pressedBy_;

    Graphic* tinted() const;
    void showState();
};

}  // namespace engine::ui
