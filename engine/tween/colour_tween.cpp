/*
 * Writes the whole interpolated colour at each step, and skips the step when no graphic is found.
 */
#include "engine/tween/colour_tween.h"

#include "engine/tween/interpolate.h"

namespace engine::tween {

void ColourTween::apply(float fraction) {
    if (core::Tintable* graphic = target_.resolve(sceneObject(), "colour"))
        graphic->setColour(interpolate(from_, to_, fraction));
}

}  // namespace engine::tween
