/*
 * Turns queued raw events into the input state a frame reads. On the Events hook, beginFrame
 * resets the frame, polls the sources, takes over the queue and applies a first pass;
 * beginNextPass, handed to the engine as a callback, carries on until no event is left. Both work
 * through apply, which refuses an event the current pointer snapshot cannot show; nextEvent_ then
 * stays on it, so the next pass starts there. Pointer phases and the wheel start anew with each
 * pass, while key presses, text and the press count add up over the frame.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine::input {

InputState::InputState(core::Engine& engine)
    : engine_(engine), hook_(engine.addPhaseHook(core::FramePhase::Events, [this] { beginFrame(); })) {
    engine_.setInputPasses([this] { return beginNextPass(); });
}

InputState::~InputState() {
    // Both callbacks hold this, so they are taken back before the members go; the engine must
    // still be alive here.
    engine_.setInputPasses({});
    engine_.removePhaseHook(hook_);
}

void InputState::queue(InputEvent event) {
    pending_.push_back(std::move(event));
}

int InputState::addSource(std::function<void()> poll) {
    sources_.emplace_back(nextSourceId_, std::move(poll));
    return nextSourceId_++;
}

void InputState::removeSource(int id) {
    std::erase_if(sources_, [id](const auto& source) { return source.first == id; });
}

// The result points into pointers_, so it holds only until a pass adds or drops a pointer.
const Pointer* InputState::pointer(PointerId id) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

Pointer* InputState::findPointer(PointerId id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

bool InputState::mouseButtonDown(MouseButton button) const {
    return mouseButtons_[static_cast<size_t>(button)];
}

namespace {
// textEntered returns a reference, so its silent case needs a string that outlives the call.
const std::string kNoText;
}  // namespace

bool InputState::keyDown(std::string_view key) const {
    return keyboardFree() && keysDown_.contains(key);
}
bool InputState::keyPressed(std::string_view key) const {
    return keyboardFree() && keysPressed_.contains(key);
}
bool InputState::keyReleased(std::string_view key) const {
    return keyboardFree() && keysReleased_.contains(key);
}
const std::string& InputState::textEntered() const {
    return keyboardFree() ? textEntered_ : kNoText;
}

int InputState::holdKeyboard() {
    keyboardHolds_.push_back(nextHold_);
    keyboardHeldThisFrame_ = true;
    return nextHold_++;
}

void InputState::releaseKeyboard(int hold) {
    // When the latest hold goes, the one taken before it becomes the latest again.
    // keyboardHeldThisFrame_ stays set, so the free keyboard answers again from the next
    // beginFrame at the earliest.
    std::erase(keyboardHolds_, hold);
}

bool InputState::keyPressed(int hold, std::string_view key) const {
    return isLatestHolder(hold) && keysPressed_.contains(key);
}

// Only events before nextEvent_ count, so the number can grow from pass to pass. One press and
// three repeats give 4, while keysPressed_ holds the key once.
int InputState::keyStrokes(int hold, std::string_view key) const {
    if (!isLatestHolder(hold)) return 0;
    // The frame's events stay for the frame, so counting them needs nothing kept besides.
    const auto strokes = std::count_if(
        frameEvents_.begin(), frameEvents_.begin() + static_cast<long>(nextEvent_),
        [key](const InputEvent& e) { return e.kind == InputEventKind::KeyDown && e.key == key; });
    return static_cast<int>(strokes);
}

const std::string& InputState::textEntered(int hold) const {
    return isLatestHolder(hold) ? textEntered_ : kNoText;
}

void InputState::beginFrame() {
    keyboardHeldThisFrame_ = !keyboardHolds_.empty();
    startPass();
    keysPressed_.clear();
    keysReleased_.clear();
    textEntered_.clear();
    pressesThisFrame_ = 0;

    for (size_t i = 0; i < sources_.size(); ++i) sources_[i].second();

    // Swapped, not moved: both vectors keep their room. What handlers queue from now on waits for the
    // next frame.
    frameEvents_.clear();
    // pending_ must receive the emptied buffer; without the clear, last frame's events would be
    // queued again.
    std::swap(frameEvents_, pending_);
    nextEvent_ = 0;
    applyPass();
}

bool InputState::beginNextPass() {
    if (nextEvent_ >= frameEvents_.size()) return false;
    startPass();
    applyPass();
    return true;
}

// Lifted pointers go first, or the loop would mark them Stationary and they would count as down
// again.
void InputState::startPass() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.isDown(); });
    for (Pointer& p : pointers_) p.phase = PointerPhase::Stationary;
    wheelDelta_ = 0;
}

// For Down, Up, Down of one finger, the first pass stops at Up because the pointer is Began. The
// second sees it Stationary, ends it and stops at the next Down; the third has dropped it and lets
// it land.
void InputState::applyPass() {
    // A new pass has no pointer that began or lifted in it, so its first event always fits.
    while (nextEvent_ < frameEvents_.size() && apply(frameEvents_[nextEvent_])) ++nextEvent_;
}

// A refused event is applied again in the next pass, so a path that returns false must not have
// changed anything.
bool InputState::apply(const InputEvent& e) {
    const bool touch = e.kind == InputEventKind::PointerDown || e.kind == InputEventKind::PointerMove ||
                       e.kind == InputEventKind::PointerUp || e.kind == InputEventKind::PointerCancel;
    if (touch && e.pointer < 0) {
        log::error("input: touch pointer ids start at 0, got " + std::to_string(e.pointer) + "; ignored");
        // True means used up. False would bring the same event back in pass after pass without
        // end.
        return true;
    }
    switch (e.kind) {
        case InputEventKind::PointerDown:
            return pointerDown(e.pointer, e.position);
        case InputEventKind::PointerMove:
            return pointerMove(e.pointer, e.position);
        case InputEventKind::PointerUp:
            return pointerLift(e.pointer, e.position, PointerPhase::Ended);
        case InputEventKind::PointerCancel:
            return pointerLift(e.pointer, e.position, PointerPhase::Cancelled);
        case InputEventKind::MouseMove:
            mousePosition_ = e.position;
            return !mouseButtonDown(MouseButton::Left) || pointerMove(kMousePointer, e.position);
        case InputEventKind::MouseDown:
            // The pointer goes first: if it is refused, the mouse position and button stay as they
            // were for the retry.
            if (e.button == MouseButton::Left && !pointerDown(kMousePointer, e.position)) return false;
            mousePosition_ = e.position;
            mouseButtons_[static_cast<size_t>(e.button)] = true;
            return true;
        case InputEventKind::MouseUp:
            if (e.button == MouseButton::Left && mouseButtonDown(MouseButton::Left) &&
                !pointerLift(kMousePointer, e.position, PointerPhase::Ended))
                return false;
            mousePosition_ = e.position;
            mouseButtons_[static_cast<size_t>(e.button)] = false;
            return true;
        case InputEventKind::Wheel:
            wheelDelta_ += e.wheelNotches;
            return true;
        case InputEventKind::KeyDown:
            // A press counts only when the key was not already down, so a second KeyDown without a
            // KeyUp adds nothing. A repeat never marks a key as down.
            if (!e.repeat && keysDown_.insert(e.key).second) keysPressed_.insert(e.key);
            return true;
        case InputEventKind::KeyUp:
            if (keysDown_.erase(e.key) > 0) keysReleased_.insert(e.key);
            return true;
        case InputEventKind::TextInput:
            textEntered_ += e.text;
            return true;
        case InputEventKind::Quit:
            engine_.requestQuit();
            return true;
    }
    return true;
}

bool InputState::pointerDown(PointerId id, core::Vec2 at) {
    if (Pointer* p = findPointer(id)) {
        if (!p->isDown()) return false;  // lifted in this pass: land again in the next
        log::error("input: pointer " + std::to_string(id) + " pressed while already down; ignored");
        return true;
    }
    pointers_.push_back({id, at, at, PointerPhase::Began});
    ++pressesThisFrame_;
    return true;
}

bool InputState::pointerMove(PointerId id, core::Vec2 at) {
    Pointer* p = findPointer(id);
    if (!p || !p->isDown()) return true;  // a move of a finger we never saw land tells nothing
    if (p->position == at) return true;
    p->position = at;
    // Began is kept through a move, so a finger that lands and moves in one pass still shows as
    // landed, with position already away from pressPosition.
    if (p->phase == PointerPhase::Stationary) p->phase = PointerPhase::Moved;
    return true;
}

bool InputState::pointerLift(PointerId id, core::Vec2 at, PointerPhase phase) {
    Pointer* p = findPointer(id);
    if (!p || !p->isDown()) return true;
    if (p->phase == PointerPhase::Began) return false;  // let this pass show the press first
    // A cancel carries no position of its own.
    if (phase == PointerPhase::Ended) p->position = at;
    p->phase = phase;
    return true;
}

}  // namespace engine::input
