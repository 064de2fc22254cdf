/*
 * Both functions work on the single ScaleTween component of an object: one creates it if needed
 * and restarts it, the other switches it off and writes the scale directly.
 */
#include "src/levels/scale_tween_to.h"

#include "engine/tween/scale_tween.h"

namespace game::levels {

void TweenScaleTo(engine::core::SceneObject& object, float scale, double seconds) {
    auto* tween = object.getComponent<engine::tween::ScaleTween>();
    if (!tween) tween = object.addComponent<engine::tween::ScaleTween>();
    tween->setEnabled(true);
    // A cell that has shrunk to 0.4 and is now sent to 1 grows from 0.4, without a jump.
    tween->setFrom(object.localScale());
    tween->setTo(scale);
    tween->setDuration(seconds);
    tween->playForward();
}

void SetScaleAtOnce(engine::core::SceneObject& object, float scale) {
    // A disabled tween holds still; the next TweenScaleTo enables and restarts it.
    if (auto* tween = object.getComponent<engine::tween::ScaleTween>()) tween->setEnabled(false);
    object.setLocalScale({scale, scale, scale});
}

}  // namespace game::levels
