#include "engine/input/one_finger_rotation.h"

#include <cmath>
#include <numbers>

#include "engine/log/log.h"

namespace engine::input {
namespace {

// Closer than this to the centre a finger has no meaningful direction.
constexpr float kDeadRadius = 0.5f;

// Screen y grows downward, so y is flipped to make anticlockwise on screen positive.
double screenAngleDegrees(core::Vec2 from, core::Vec2 to) {
    return std::atan2(-(to.y - from.y), to.x - from.x) * 180.0 / std::numbers::pi;
}

}  // namespace

void OneFingerRotation::forgetFingers() {
    finger_.reset();
    delta_ = 0;
}

void OneFingerRotation::recognize(const InputState& input) {
    delta_ = 0;
    if (!finger_) pickFinger(input);
    if (!finger_) return;

    const Pointer* p = input.pointer(*finger_);
    if (!p || p->phase == PointerPhase::Cancelled) {
        finish(GestureState::Failed);
        return;
    }
    if (p->position != last_) follow(p->position);
    if (p->phase == PointerPhase::Ended) finish(GestureState::Ended);
}

void OneFingerRotation::pickFinger(const InputState& input) {
    for (const Pointer& p : input.pointers()) {
        if (p.phase != PointerPhase::Began) continue;
        if (startsOnObject_ && !startsOnObject_(p.pressPosition)) continue;
        finger_ = p.id;
        last_ = p.pressPosition;  // it may already have moved within its first frame
        return;
    }
}

void OneFingerRotation::follow(core::Vec2 now) {
    if (!centre_) {
        if (!reportedMissingCentre_) log::error("one-finger rotation has no centre; it never begins");
        reportedMissingCentre_ = true;
        return;
    }
    const core::Vec2 centre = centre_();
    if ((now - centre).length() < kDeadRadius) return;  // measure once it leaves the centre
    if ((last_ - centre).length() < kDeadRadius) {
        last_ = now;
        return;
    }
    double turn = std::remainder(screenAngleDegrees(centre, now) - screenAngleDegrees(centre, last_), 360.0);
    if (turn == -180.0) turn = 180.0;
    last_ = now;
    if (!isActive()) report(GestureState::Began);
    delta_ = static_cast<float>(turn);
    report(GestureState::Executing);
    delta_ = 0;
}

void OneFingerRotation::finish(GestureState how) {
    finger_.reset();
    if (isActive()) report(how);
}

}  // namespace engine::input
