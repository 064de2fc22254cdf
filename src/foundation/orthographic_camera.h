#pragma once
// An orthographic view of the game world: its scene object's position is the centre of the view and
// `orthographicSize` is half the view's height in world units; the width follows the screen's aspect
// ratio. World y is up; screen points are pixels from the lower-left corner, with z the distance in
// front of the camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class OrthographicCamera : public engine::core::Component {
public:
    float orthographicSize = 5;

    // None of the screen's sides may be 0; a point of an empty screen is the camera's own position.
    engine::core::Vec3 ScreenToWorldPoint(engine::core::Vec3 screenPoint,
                                          engine::core::Vec2 screenSize) const;

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::foundation
