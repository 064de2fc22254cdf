#pragma once
// Scale animation of the grid cells. Each object keeps one scale tween that every new animation
// restarts from the scale it has reached, so a cell that is shrinking and is asked to grow turns
// round at once instead of two tweens fighting over it.
#include "engine/core/scene_object.h"

namespace game::levels {

// Tweens the object's local scale, uniformly, from where it stands to `scale` over `seconds`, with
// the tween service's default ease.
void TweenScaleTo(engine::core::SceneObject& object, float scale, double seconds);
// Stops the object's scale tween, if one runs, and sets the scale at once.
void SetScaleAtOnce(engine::core::SceneObject& object, float scale);

}  // namespace game::levels
