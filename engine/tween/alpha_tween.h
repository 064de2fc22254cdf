#pragma once
// Animates only the alpha of its scene object's graphic (see tint_target.h); red, green and blue stay
// as the graphic has them at each step.
#include "engine/tween/tint_target.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class AlphaTween : public Tween {
public:
    float from() const { return from_; }
    float to() const { return to_; }
    void setFrom(float alpha) { from_ = alpha; }
    void setTo(float alpha) { to_ = alpha; }

protected:
    void apply(float fraction) override;

private:
    float from_ = 1;
    float to_ = 1;
    TintTarget target_;
};

}  // namespace engine::tween
