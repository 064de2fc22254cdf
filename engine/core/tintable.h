#pragma once
// Something drawn with a colour (an image or a text widget); colour tweens animate it.
#include "engine/core/math.h"

namespace engine::core {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Colour colour() const = 0;
    virtual void setColour(Colour colour) = 0;
};

}  // namespace engine::core
