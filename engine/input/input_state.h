#pragma once
// The input one frame sees. Sources queue raw events at any time; they are applied in order at the
// start of the next frame (FramePhase::Events). Every event counts in the frame it arrives: where one
// snapshot of the pointers cannot hold the next event (a release of a pointer that landed in this
// snapshot, a pointer landing again after it lifted), the frame's input is split into passes, and the
// engine runs the Input phase once per pass. A quick tap is thus a press in one pass and its release in
// the next, within the same frame; two quick taps are four passes. Code that runs after the Input
// phase sees the last pass.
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

    // Pointers of this pass: the ones down, and the ones that ended or were cancelled in it. In the
    // order they landed.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(PointerId id) const;
    // Pointers that landed in this frame, over all its passes.
    int pressesThisFrame() const { return pressesThisFrame_; }

    core::Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButtonDown(MouseButton button) const;
    // Notches in this pass, positive away from the player.
    float wheelDelta() const { return wheelDelta_; }

    // The free keyboard: nothing while someone holds it (see holdKeyboard).
    bool keyDown(std::string_view key) const;
    // Went down / up this frame (a key tapped within one frame did both).
    bool keyPressed(std::string_view key) const;
    bool keyReleased(std::string_view key) const;
    // The text typed, composed or pasted this frame, in order; the focused text field takes it.
    const std::string& textEntered() const;

    // A dialog that takes typing holds the keyboard while it is open: its keys and text then go to
    // the latest holder alone, and the free keyboard above answers nothing. A frame in which the
    // keyboard was held at any moment stays held to its end, so the key that closes a dialog does not
    // also act on what lies behind it. Releasing a hold twice, or one never given, does nothing.
    int holdKeyboard();
    void releaseKeyboard(int hold);
    // The keyboard as the holder sees it: this frame's keys and text while it is the latest holder.
    bool keyPressed(int hold, std::string_view key) const;
    // How often the key went down or was repeated by the system while held, this frame: a field's
    // Backspace takes off a character for each.
    int keyStrokes(int hold, std::string_view key) const;
    const std::string& textEntered(int hold) const;

private:
    core::Engine& engine_;
    int hook_;
    std::vector<InputEvent> pending_;
    // This frame's events, applied up to nextEvent_; kept between frames so a frame allocates nothing.
    std::vector<InputEvent> frameEvents_;
    size_t nextEvent_ = 0;
    int pressesThisFrame_ = 0;
    std::vector<std::pair<int, std::function<void()>>> sources_;
    int nextSourceId_ = 1;

    std::vector<Pointer> pointers_;
    core::Vec2 mousePosition_;
    std::array<bool, 3> mouseButtons_{};  // by MouseButton
    float wheelDelta_ = 0;
    std::set<std::string, std::less<>> keysDown_;
    std::set<std::string, std::less<>> keysPressed_;
    std::set<std::string, std::less<>> keysReleased_;
    std::string textEntered_;
    std::vector<int> keyboardHolds_;  // the latest last
    int nextHold_ = 1;
    bool keyboardHeldThisFrame_ = false;

    bool keyboardFree() const { return !keyboardHeldThisFrame_; }
    bool isLatestHolder(int hold) const { return !keyboardHolds_.empty() && keyboardHolds_.back() == hold; }
    void beginFrame();
    // Whether another pass of this frame's events was started.
    bool beginNextPass();
    void startPass();
    // Applies events until one needs a pass of its own.
    void applyPass();
    // False when the event does not fit the current pass.
    bool apply(const InputEvent& event);
    bool pointerDown(PointerId id, core::Vec2 at);
    bool pointerMove(PointerId id, core::Vec2 at);
    bool pointerLift(PointerId id, core::Vec2 at, PointerPhase phase);
    Pointer* findPointer(PointerId id);
};

}  // namespace engine::input
