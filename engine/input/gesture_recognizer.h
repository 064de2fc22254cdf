#pragma once
// A gesture measured from the raw pointers of each frame. Values arrive only in Executing updates;
// Began, Ended and Failed carry neutral values, so summing (or multiplying) the Executing values
// gives the whole gesture.
#include <functional>
#include <string_view>

#include "engine/input/input_state.h"

namespace engine::input {

enum class GestureState {
    Possible,   // waiting for fingers
    Began,      // recognised; the first Executing update follows in the same frame
    Executing,  // changed since the previous update
    Ended,      // finished normally
    Failed,     // lost its fingers before finishing
};

std::string_view gestureStateName(GestureState state);

class GestureRecognizer {
public:
    using StateCallback = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;
    virtual ~GestureRecognizer() = default;

    GestureState state() const { return state_; }
    // Called on every state update: Began, each Executing, Ended, Failed.
    void setStateCallback(StateCallback callback) { callback_ = std::move(callback); }

    // Once a frame, after the pointer snapshot (GestureRecognizers calls this).
    void update(const InputState& input);
    // Back to Possible without a callback, forgetting the fingers it follows.
    void reset();

protected:
    virtual void recognize(const InputState& input) = 0;
    virtual void forgetFingers() = 0;
    bool isActive() const { return state_ == GestureState::Began || state_ == GestureState::Executing; }
    void report(GestureState next);

private:
    GestureState state_ = GestureState::Possible;
    StateCallback callback_;
};

}  // namespace engine::input
