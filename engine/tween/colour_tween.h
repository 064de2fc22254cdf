#pragma once
// Animates the colour, alpha included, of its scene object's graphic (see tint_target.h).
#include "engine/core/math.h"
#include "engine/tween/tint_target.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class ColourTween : public Tween {
public:
    core::Colour from() const { return from_; }
    core::Colour to() const { return to_; }
    void setFrom(core::Colour colour) { from_ = colour; }
    void setTo(core::Colour colour) { to_ = colour; }

protected:
    void apply(float fraction) override;

private:
    core::Colour from_{};
    core::Colour to_{};
    TintTarget target_;
};

}  // namespace engine::tween
