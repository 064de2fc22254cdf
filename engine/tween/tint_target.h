#pragma once
// Which graphic a colour or alpha tween tints: the first component of the tween's own scene object
// that is Tintable (an image or a text), in component order, looked up afresh on every step. Other
// graphics on the object, and graphics on child objects, keep their colours.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/tintable.h"

namespace engine::tween {

class TintTarget {
public:
    // Null, with one error line for the life of this target, when the object has no graphic.
    core::Tintable* resolve(const core::SceneObject& object, std::string_view tweenKind);

private:
    bool reported_ = false;
};

}  // namespace engine::tween
