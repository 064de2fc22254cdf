#pragma once
// Pointer events for the UI. Each frame (FramePhase::Input) it reads the pointers of input::InputState
// (the mouse and every touch finger, each by its own id) and finds the topmost widget under each: the
// last drawn Graphic that is a raycast target, enabled, active in the hierarchy, on an enabled canvas.
// Events then go to the nearest object, from that widget upwards, with a PointerHandler that takes them:
//   down   when a pointer lands; that object is "pressed" by the pointer
//   up     to the pressed object, when the pointer is released or lost
//   click  after the up, when the release is over the object that took the press's click
//   enter / exit when the object under a pointer changes (a touch enters on landing and exits on
//          release; the mouse hovers once it has moved)
// Several pointers press several objects at once, independently.
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/input/input_event.h"
#include "engine/ui/pointer_handler.h"

namespace engine::input {
class InputState;
struct Pointer;
}  // namespace engine::input

namespace engine::ui {

class Canvas;

class EventSystem : public core::EngineService {
public:
    explicit EventSystem(core::Engine& engine);
    ~EventSystem() override;

    // The topmost widget object under a screen point; null over empty screen. Lays the UI out first.
    core::SceneObject* hitTest(core::Vec2 screen);
    // The object a pointer has pressed, while it is down.
    core::SceneObject* pressedBy(input::PointerId pointer) const;

private:
    struct PointerTrack {
        core::Vec2 pressPosition;
        core::Ref<core::SceneObject> pressed;      // took the down (or, lacking one, the click)
        core::Ref<core::SceneObject> clickTarget;  // the click handler above the widget pressed
        core::Ref<core::SceneObject> enterTarget;  // got the last enter
        core::Ref<core::SceneObject> exitTarget;   // gets the next exit
    };

    core::Engine& engine_;
    input::InputState& input_;
    int hook_;
    std::map<input::PointerId, PointerTrack> tracks_;
    bool mouseHovers_ = false;
    core::Vec2 lastMousePosition_;
    std::vector<Canvas*> canvases_;  // topmostHit's, kept so that hit tests do not allocate

    void processFrame();
    void processPointer(const input::Pointer& pointer);
    void hover(input::PointerId id, PointerTrack& track, core::Vec2 at, core::SceneObject* hit);
    void press(input::PointerId id, PointerTrack& track, core::Vec2 at, core::SceneObject* hit);
    void release(input::PointerId id, PointerTrack& track, core::Vec2 at, core::SceneObject* hit, bool click);
    core::SceneObject* topmostHit(core::Vec2 screen);
};

}  // namespace engine::ui
