#pragma once
// The input one frame sees. Sources queue raw events at any time; they are applied together at the
// start of the next frame (FramePhase::Events), so everything that runs in a frame reads the same
// snapshot. A release that follows a press of the same pointer or key within one batch is held over to
// the next frame (with every event after it), so no press goes unseen.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer.h"

namespace engine::input {

class InputState : public core::EngineService {
public:
    explicit InputState(core::Engine& engine);
    ~InputState() override;

    // Frame thread only.
    void queue(InputEvent event);
    // A source that reports by queueing: polled at every frame start just before the queue is applied,
    // so its events belong to that frame whatever the order services were created in.
    int addSource(std::function<void()> poll);
    void removeSource(int id);

    // Pointers of this frame: the ones down, and the ones that ended or were cancelled this frame.
    // In the order they landed.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(PointerId id) const;

    core::Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButtonDown(MouseButton button) const;
    // Notches this frame, positive away from the player.
    float wheelDelta() const { return wheelDelta_; }

    bool keyDown(std::string_view key) const;
    // Went down / up this frame.
    bool keyPressed(std::string_view key) const;
    bool keyReleased(std::string_view key) const;

private:
    core::Engine& engine_;
    int hook_;
    std::vector<InputEvent> pending_;
    std::vector<std::pair<int, std::function<void()>>> sources_;
    int nextSourceId_ = 1;

    std::vector<Pointer> pointers_;
    core::Vec2 mousePosition_;
    std::array<bool, 3> mouseButtons_{};  // by MouseButton
    float wheelDelta_ = 0;
    std::set<std::string, std::less<>> keysDown_;
    std::set<std::string, std::less<>> keysPressed_;
    std::set<std::string, std::less<>> keysReleased_;

    void beginFrame();
    // False when the event must wait for the next frame.
    bool apply(const InputEvent& event);
    bool pointerDown(PointerId id, core::Vec2 at);
    bool pointerMove(PointerId id, core::Vec2 at);
    bool pointerLift(PointerId id, core::Vec2 at, PointerPhase phase);
    Pointer* findPointer(PointerId id);
};

}  // namespace engine::input
