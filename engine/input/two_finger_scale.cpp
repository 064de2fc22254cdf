/*
 * Turns a two-finger spread or pinch, or mouse wheel notches, into a series of scale ratios. Each
 * frame first looks for two fingers if nothing drives the gesture yet, then follows the fingers,
 * or else the wheel. The choice holds until the gesture finishes, so fingers that land during a
 * wheel burst are not picked up before the burst ends. The ratio can be read only while an
 * Executing report runs and is 1 the rest of the time.
 */
#include "engine/input/two_finger_scale.h"

#include <cmath>

namespace engine::input {
namespace {

// Fingers closer than this have no usable distance to divide by.
constexpr float kMinDistance = 0.5f;

}  // namespace

void TwoFingerScale::forgetFingers() {
    driver_ = Driver::None;
    multiplier_ = 1;
}

void TwoFingerScale::recognize(const InputState& input) {
    multiplier_ = 1;
    if (driver_ == Driver::None) pickFingers(input);
    if (driver_ == Driver::Fingers) {
        followFingers(input);
        return;
    }
    followWheel(input.wheelDelta());
}

void TwoFingerScale::pickFingers(const InputState& input) {
    const Pointer* pair[2] = {};
    int found = 0;
    for (const Pointer& p : input.pointers()) {
        if (p.isMouse() || !p.isDown()) continue;
        pair[found++] = &p;
        if (found == 2) break;
    }
    if (found < 2) return;
    driver_ = Driver::Fingers;
    first_ = pair[0]->id;
    second_ = pair[1]->id;
    // A finger that landed this frame is measured from where it landed, so a move within its first
    // frame still counts.
    auto start = [](const Pointer& p) {
        return p.phase == PointerPhase::Began ? p.pressPosition : p.position;
    };
    lastDistance_ = (start(*pair[0]) - start(*pair[1])).length();
}

void TwoFingerScale::followFingers(const InputState& input) {
    const Pointer* a = input.pointer(first_);
    const Pointer* b = input.pointer(second_);
    if (!a || !b || a->phase == PointerPhase::Cancelled || b->phase == PointerPhase::Cancelled) {
        finish(GestureState::Failed);
        return;
    }
    const float distance = (a->position - b->position).length();
    // Fingers that start almost on top of each other only set a new baseline. Dividing by 0.2
    // pixels when they reach 100 would report a 500-fold jump.
    if (lastDistance_ < kMinDistance) {
        lastDistance_ = distance;
    } else if (distance >= kMinDistance && distance != lastDistance_) {
        const float ratio = distance / lastDistance_;
        lastDistance_ = distance;
        reportChange(ratio);
    }
    // Tested after the distance, so a move made in the release frame is still reported before the
    // gesture ends.
    if (!a->isDown() || !b->isDown()) finish(GestureState::Ended);
}

void TwoFingerScale::followWheel(float notches) {
    if (notches != 0) {
        driver_ = Driver::Wheel;
        quietFrames_ = 0;
        // Notches multiply: 2 give 1.1 * 1.1 = 1.21, and -1 gives about 0.909.
        reportChange(std::pow(kWheelNotchFactor, notches));
        return;
    }
    if (driver_ == Driver::Wheel && ++quietFrames_ >= kWheelQuietFramesToEnd) finish(GestureState::Ended);
}

void TwoFingerScale::reportChange(float multiplier) {
    if (!isActive()) report(GestureState::Began);
    multiplier_ = multiplier;
    report(GestureState::Executing);
    multiplier_ = 1;
}

void TwoFingerScale::finish(GestureState how) {
    driver_ = Driver::None;
    // Fingers that never changed their distance never began a gesture, so they leave without a
    // report.
    if (isActive()) report(how);
}

}  // namespace engine::input
