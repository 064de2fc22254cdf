/*
 * Overwrites the local position at each step, so a position set elsewhere between steps is lost.
 */
#include "engine/tween/position_tween.h"

#include "engine/core/scene_object.h"
#include "engine/tween/interpolate.h"

namespace engine::tween {

void PositionTween::apply(float fraction) {
    sceneObject().setLocalPosition(interpolate(from_, to_, fraction));
}

}  // namespace engine::tween
