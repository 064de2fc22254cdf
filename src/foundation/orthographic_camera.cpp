/*
 * Converts screen points to world points by scaling their offset from the screen's middle, and
 * registers the half-height under the component's type name.
 */
#include "src/foundation/orthographic_camera.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"

namespace game::foundation {

engine::core::Vec3 OrthographicCamera::ScreenToWorldPoint(engine::core::Vec3 screenPoint,
                                                          engine::core::Vec2 screenSize) const {
    const engine::core::Vec3 centre = sceneObject().worldPosition();
    if (screenSize.x <= 0 || screenSize.y <= 0) return centre;
    const float halfWidth = orthographicSize * screenSize.x / screenSize.y;
    // Pixels map to -1..1 before scaling: with size 5 on an 800 by 400 screen, halfWidth is 10, so
    // x 600 lands 5 units right of the centre.
    return {centre.x + (screenPoint.x / screenSize.x * 2 - 1) * halfWidth,
            centre.y + (screenPoint.y / screenSize.y * 2 - 1) * orthographicSize, centre.z + screenPoint.z};
}

void OrthographicCamera::describe(engine::core::ComponentTypes& types) {
    types.add<OrthographicCamera>("OrthographicCamera")
        .field("orthographicSize", &OrthographicCamera::orthographicSize);
}

}  // namespace game::foundation
