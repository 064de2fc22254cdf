#pragma once
// Animates the local position of its scene object.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class PositionTween : public Tween {
public:
    core::Vec3 from() const { return from_; }
    core::Vec3 to() const { return to_; }
    void setFrom(core::Vec3 position) { from_ = position; }
    void setTo(core::Vec3 position) { to_ = position; }

protected:
    void apply(float fraction) override;

private:
    core::Vec3 from_{};
    core::Vec3 to_{};
};

}  // namespace engine::tween
