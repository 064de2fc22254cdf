#pragma once
// Two fingers spreading or pinching anywhere on the screen. Each Executing update reports the ratio of
// the current to the previous distance between the fingers (above 1 when they spread). On a desktop the
// mouse wheel drives it: each notch is one update of kWheelNotchFactor (its inverse downward), and a
// burst of notches is one gesture that ends after kWheelQuietFramesToEnd frames without a notch.
#include "engine/input/gesture_recognizer.h"

namespace engine::input {

class TwoFingerScale : public GestureRecognizer {
public:
    static constexpr float kWheelNotchFactor = 1.1f;
    static constexpr int kWheelQuietFramesToEnd = 8;

    // 1 outside Executing updates.
    float scaleMultiplier() const { return multiplier_; }

protected:
    void recognize(const InputState& input) override;
    void forgetFingers() override;

private:
    enum class Driver { None, Fingers, Wheel };

    Driver driver_ = Driver::None;
    PointerId first_ = 0;
    PointerId second_ = 0;
    float lastDistance_ = 0;
    int quietFrames_ = 0;
    float multiplier_ = 1;

    void pickFingers(const InputState& input);
    void followFingers(const InputState& input);
    void followWheel(float notches);
    void reportChange(float multiplier);
    void finish(GestureState how);
};

}  // namespace engine::input
