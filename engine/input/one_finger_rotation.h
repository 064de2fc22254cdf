#pragma once
// One finger circling a centre point, counted only when the finger landed on a given object (the
// UI layer supplies its hit test). Each Executing update reports the turn since the previous update
// in degrees, anticlockwise on screen positive. The mouse's left-button drag counts as a finger.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/input/gesture_recognizer.h"

namespace engine::input {

class OneFingerRotation : public GestureRecognizer {
public:
    using HitTest = std::function<bool(core::Vec2 screenPoint)>;
    using CentreSource = std::function<core::Vec2()>;

    // Without a hit test a press anywhere counts.
    void restrictTo(HitTest startsOnObject) { startsOnObject_ = std::move(startsOnObject); }
    // Screen pixels, asked on every update so the centre may move. Required.
    void setCentre(CentreSource centre) { centre_ = std::move(centre); }

    // Degrees since the previous update, in (-180, 180]; 0 outside Executing updates.
    float rotationDelta() const { return delta_; }

protected:
    void recognize(const InputState& input) override;
    void forgetFingers() override;

private:
    HitTest startsOnObject_;
    CentreSource centre_;
    std::optional<PointerId> finger_;
    core::Vec2 last_;
    float delta_ = 0;
    bool reportedMissingCentre_ = false;

    void pickFinger(const InputState& input);
    void follow(core::Vec2 now);
    void finish(GestureState how);
};

}  // namespace engine::input
