/*
 * Turns the frame's pointers into down, up, click, enter and exit calls on scene objects. Once per
 * input phase it updates the layout, hit tests each pointer and walks up from the hit object to
 * the nearest one that takes each kind of event. What a pointer pressed and hovers is kept in its
 * track between frames, so that up, click and exit go to the objects chosen earlier. Handlers may
 * destroy objects, so tracks hold references that go null, and state is updated before the
 * handlers it concerns are called.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

using core::Ref;
using core::SceneObject;

namespace {

bool takesHere(const SceneObject& object, PointerEventKind kind) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        core::Component* c = object.componentAt(i);
        // Handlers are found by cast because PointerHandler is an interface beside Component, not
        // derived from it.
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler && c->isActiveAndEnabled() && handler->takes(kind)) return true;
    }
    return false;
}

// The starting object counts too, and a null start gives null, so callers can pass an empty hit
// straight in.
SceneObject* handlerFor(SceneObject* from, PointerEventKind kind) {
    for (SceneObject* o = from; o; o = o->parent())
        if (takesHere(*o, kind)) return o;
    return nullptr;
}

void send(SceneObject& target, PointerEventKind kind, const PointerEvent& event) {
    // A handler may destroy the target; the loop then stops before touching it again.
    const Ref<SceneObject> alive(&target);
    // By index: a handler may add components while this runs.
    for (size_t i = 0; alive && i < target.componentCount(); ++i) {
        core::Component* c = target.componentAt(i);
        auto* handler = dynamic_cast<PointerHandler*>(c);
        // Tested afresh for each component, since an earlier handler in this loop may have
        // disabled this one.
        if (!handler || !c->isActiveAndEnabled() || !handler->takes(kind)) continue;
        switch (kind) {
            case PointerEventKind::Down:
                handler->onPointerDown(event);
                break;
            case PointerEventKind::Up:
                handler->onPointerUp(event);
                break;
            case PointerEventKind::Click:
                handler->onPointerClick(event);
                break;
            case PointerEventKind::Enter:
                handler->onPointerEnter(event);
                break;
            case PointerEventKind::Exit:
                handler->onPointerExit(event);
                break;
        }
    }
}

// Children draw after (on top of) their parent, later siblings after earlier ones: search in reverse.
SceneObject* hitIn(SceneObject& object, core::Vec2 screen) {
    if (!object.activeSelf()) return nullptr;
    if (auto* canvas = object.getComponent<Canvas>(); canvas && !canvas->enabled()) return nullptr;
    // The children are searched before the object's own graphics because they cover it; a child
    // may also be hit outside its parent's rectangle.
    for (size_t i = object.childCount(); i-- > 0;)
        if (SceneObject* hit = hitIn(*object.child(i), screen)) return hit;
    bool hit = false;
    object.forEachComponent<Graphic>([&](Graphic& g) {
        // One matching graphic is enough; once hit is true the remaining ones skip their point
        // test.
        hit = hit || (g.enabled() && g.raycastTarget() && g.containsScreenPoint(screen));
    });
    return hit ? &object : nullptr;
}

}  // namespace

EventSystem::EventSystem(core::Engine& engine)
    : engine_(engine),
      input_(engine.service<input::InputState>()),
      hook_(engine.addPhaseHook(core::FramePhase::Input, [this] { processFrame(); })) {}

EventSystem::~EventSystem() {
    // The hook captures this and would otherwise run on a destroyed system.
    engine_.removePhaseHook(hook_);
}

SceneObject* EventSystem::hitTest(core::Vec2 screen) {
    engine_.service<CanvasRegistry>().updateLayout();
    return topmostHit(screen);
}

SceneObject* EventSystem::pressedBy(input::PointerId pointer) const {
    auto it = tracks_.find(pointer);
    return it == tracks_.end() ? nullptr : it->second.pressed.get();
}

SceneObject* EventSystem::topmostHit(core::Vec2 screen) {
    engine_.service<CanvasRegistry>().rootCanvases(canvases_);
    // The registry lists roots in drawing order, so the last one is on top and is asked first.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (SceneObject* hit = hitIn((*it)->sceneObject(), screen)) return hit;
    return nullptr;
}

void EventSystem::processFrame() {
    // Laid out once for the whole frame; topmostHit relies on this and does not do it again for
    // each pointer.
    engine_.service<CanvasRegistry>().updateLayout();
    // A copy: handlers may start new input that changes the live list.
    const std::vector<input::Pointer> pointers = input_.pointers();
    bool mouseButtonHeld = false;
    for (const input::Pointer& p : pointers) {
        if (p.isMouse()) mouseButtonHeld = true;
        processPointer(p);
    }
    // The mouse hovers without a button down, but only once it has shown itself by moving.
    const core::Vec2 mouse = input_.mousePosition();
    if (mouse != lastMousePosition_) mouseHovers_ = true;
    lastMousePosition_ = mouse;
    // A mouse pointer in the list, even one ending this frame, has already been hovered by
    // processPointer.
    if (mouseHovers_ && !mouseButtonHeld)
        hover(input::kMousePointer, tracks_[input::kMousePointer], mouse, topmostHit(mouse));
}

void EventSystem::processPointer(const input::Pointer& pointer) {
    // The first sight of a pointer creates its track. Map references stay valid when other tracks
    // are added, so this one can be held across the handler calls.
    PointerTrack& track = tracks_[pointer.id];
    SceneObject* hit = topmostHit(pointer.position);
    switch (pointer.phase) {
        case input::PointerPhase::Began:
            hover(pointer.id, track, pointer.position, hit);
            press(pointer.id, track, pointer.position, hit);
            break;
        case input::PointerPhase::Moved:
        case input::PointerPhase::Stationary:
            hover(pointer.id, track, pointer.position, hit);
            break;
        case input::PointerPhase::Ended:
        case input::PointerPhase::Cancelled: {
            const bool released = pointer.phase == input::PointerPhase::Ended;
            // A cancelled pointer skips this, so it enters nothing new at its last position.
            if (released) hover(pointer.id, track, pointer.position, hit);
            release(pointer.id, track, pointer.position, hit, released);
            // A lifted finger is gone; the mouse stays where it is and goes on hovering.
            if (!pointer.isMouse() || !released) {
                // Hovering over nothing sends the pending exit, which must happen before the track
                // that remembers its target is erased.
                hover(pointer.id, track, pointer.position, nullptr);
                tracks_.erase(pointer.id);
            }
            break;
        }
    }
}

// Compares the handlers found now with those remembered, so moving between two children of one
// handling object sends nothing. Enter and exit have separate targets because an object may take
// one without the other, and the exit goes out before the enter.
void EventSystem::hover(input::PointerId id, PointerTrack& track, core::Vec2 at, SceneObject* hit) {
    SceneObject* exitTarget = handlerFor(hit, PointerEventKind::Exit);
    SceneObject* enterTarget = handlerFor(hit, PointerEventKind::Enter);
    const PointerEvent event{id, at, track.pressed ? track.pressPosition : at, track.pressed, hit};
    if (track.exitTarget.get() != exitTarget) {
        const Ref<SceneObject> left = track.exitTarget;
        // Stored before sending, so the handler runs with the track already pointing at the new
        // target.
        track.exitTarget = exitTarget;
        if (left) send(*left, PointerEventKind::Exit, event);
    }
    if (track.enterTarget.get() != enterTarget) {
        track.enterTarget = enterTarget;
        if (enterTarget) send(*enterTarget, PointerEventKind::Enter, event);
    }
}

void EventSystem::press(input::PointerId id, PointerTrack& track, core::Vec2 at, SceneObject* hit) {
    SceneObject* target = handlerFor(hit, PointerEventKind::Down);
    SceneObject* clickTarget = handlerFor(hit, PointerEventKind::Click);
    // With no taker for the down, the click handler becomes the pressed object and so shows up in
    // pressedBy(). The send below then reaches no component, as none there takes a down.
    if (!target) target = clickTarget;
    track.pressPosition = at;
    track.pressed = target;
    track.clickTarget = clickTarget;
    if (target) send(*target, PointerEventKind::Down, PointerEvent{id, at, at, track.pressed, hit});
}

void EventSystem::release(input::PointerId id, PointerTrack& track, core::Vec2 at, SceneObject* hit,
                          bool click) {
    // Copied out because the track is cleared before any handler runs: during up and click,
    // pressedBy() already answers null for this pointer.
    const Ref<SceneObject> pressed = track.pressed;
    const Ref<SceneObject> clickTarget = track.clickTarget;
    // Judged by what was under the pointer at the release, before the up handler changes anything.
    const bool releasedOverPress =
        clickTarget && handlerFor(hit, PointerEventKind::Click) == clickTarget.get();
    // Built before the resets, so handlers still see where the press began and which object it
    // held.
    const PointerEvent event{id, at, track.pressPosition, pressed, hit};
    track.pressed.reset();
    track.clickTarget.reset();
    if (pressed) send(*pressed, PointerEventKind::Up, event);
    // clickTarget is tested a second time because the up handler may have destroyed it. For a
    // cancelled pointer click is false, so it gets the up alone.
    if (click && releasedOverPress && clickTarget) send(*clickTarget, PointerEventKind::Click, event);
}

}  // namespace engine::ui
