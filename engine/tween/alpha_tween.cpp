/*
 * Steps a graphic's alpha by read, change and write back; an overshooting curve can carry it past
 * either end value.
 */
#include "engine/tween/alpha_tween.h"

#include "engine/tween/interpolate.h"

namespace engine::tween {

void AlphaTween::apply(float fraction) {
    core::Tintable* graphic = target_.resolve(sceneObject(), "alpha");
    if (!graphic) return;
    core::Colour c = graphic->colour();
    c.a = interpolate(from_, to_, fraction);
    graphic->setColour(c);
}

}  // namespace engine::tween
