#pragma once
// Animates the local scale of its scene object, per axis or uniformly.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class ScaleTween : public Tween {
public:
    core::Vec3 from() const { return from_; }
    core::Vec3 to() const { return to_; }
    void setFrom(core::Vec3 scale) { from_ = scale; }
    void setTo(core::Vec3 scale) { to_ = scale; }
    void setFrom(float uniform) { from_ = {uniform, uniform, uniform}; }
    void setTo(float uniform) { to_ = {uniform, uniform, uniform}; }

protected:
    void apply(float fraction) override;

private:
    core::Vec3 from_{1, 1, 1};
    core::Vec3 to_{1, 1, 1};
};

}  // namespace engine::tween
