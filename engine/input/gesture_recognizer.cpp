/*
 * Carries a gesture's state from one update to the next: update() clears a finished state and
 * hands the input to the subclass's recognize(), which announces changes through report().
 */
#include "engine/input/gesture_recognizer.h"

namespace engine::input {

std::string_view gestureStateName(GestureState state) {
    switch (state) {
        case GestureState::Possible:
            return "Possible";
        case GestureState::Began:
            return "Began";
        case GestureState::Executing:
            return "Executing";
        case GestureState::Ended:
            return "Ended";
        case GestureState::Failed:
            return "Failed";
    }
    return "Unknown";
}

void GestureRecognizer::update(const InputState& input) {
    // Ended and Failed stay readable until the next update; clearing them before recognize() lets
    // a new gesture begin in that same update.
    if (state_ == GestureState::Ended || state_ == GestureState::Failed) state_ = GestureState::Possible;
    recognize(input);
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    forgetFingers();
}

void GestureRecognizer::report(GestureState next) {
    state_ = next;
    // A copy: the callback may replace itself.
    if (StateCallback callback = callback_) callback(*this);
}

}  // namespace engine::input
