#pragma once
// Relays the pointer events of one scene object to plain callbacks. It takes every pointer kind, so
// the UI event system delivers down, up, click, enter and exit here (through engine::ui::PointerHandler)
// and none of them passes on to the objects above. Selection has no engine event yet: whatever selects
// objects calls OnSelect and, every frame while selected, OnUpdateSelected.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_handler.h"

namespace game::foundation {

class EventTriggerListener : public engine::core::Component, public engine::ui::PointerHandler {
public:
    using VoidDelegate = std::function<void(engine::core::SceneObject* go)>;
    using VoidDelegateEvent = std::function<void(const engine::ui::PointerEvent& eventData)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegateEvent onDownEvent;
    VoidDelegateEvent onUpEvent;

    // The listener on `go`, added when there is none; null for a null object.
    static EventTriggerListener* Get(engine::core::SceneObject* go);

    bool takes(engine::ui::PointerEventKind) const override { return true; }
    void onPointerClick(const engine::ui::PointerEvent& eventData) override;
    // onDown, then onDownEvent.
    void onPointerDown(const engine::ui::PointerEvent& eventData) override;
    void onPointerEnter(const engine::ui::PointerEvent& eventData) override;
    void onPointerExit(const engine::ui::PointerEvent& eventData) override;
    // onUp, then onUpEvent.
    void onPointerUp(const engine::ui::PointerEvent& eventData) override;
    void OnSelect();
    void OnUpdateSelected();

private:
    void relay(const VoidDelegate& callback) {
        if (callback) callback(&sceneObject());
    }
};

}  // namespace game::foundation
