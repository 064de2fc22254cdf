/*
 * Overwrites the local scale at each step; fraction 1.1 between 1 and 2 gives 2.1.
 */
#include "engine/tween/scale_tween.h"

#include "engine/core/scene_object.h"
#include "engine/tween/interpolate.h"

namespace engine::tween {

void ScaleTween::apply(float fraction) {
    sceneObject().setLocalScale(interpolate(from_, to_, fraction));
}

}  // namespace engine::tween
