#pragma once
// What a component implements to receive pointer events on its object. The event system sends each
// event to the nearest object, from the widget hit upwards, with an active and enabled component that
// takes that kind of event; every such component on that object receives it.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input_event.h"

namespace engine::core {
class SceneObject;
}

namespace engine::ui {

enum class PointerEventKind { Down, Up, Click, Enter, Exit };

struct PointerEvent {
    input::PointerId pointerId = 0;
    core::Vec2 screenPosition;  // points of the window, y down
    core::Vec2 pressPosition;   // where this pointer went down (its position, for a hovering mouse)
    // The object that took this pointer's press; null while it is not pressed on anything.
    core::Ref<core::SceneObject> pressed;
    // The topmost widget under the pointer now (null over empty screen).
    core::Ref<core::SceneObject> hit;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Kinds this component does not take pass on to the objects above it.
    virtual bool takes(PointerEventKind kind) const = 0;

    virtual void onPointerDown(const PointerEvent&) {}
    // Sent to the object that took the press, wherever the pointer is released.
    virtual void onPointerUp(const PointerEvent&) {}
    // After the release, when it happens over the object that took the press.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
};

}  // namespace engine::ui
