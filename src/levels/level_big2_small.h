#pragma once
// Big-to-small: pinching two fingers shrinks a large picture; at 0.05 of its natural size the player
// scores and it grows back to twice its size. Spreading moves nothing.
#include "engine/core/ref.h"
#include "src/levels/scale_level.h"

namespace game::levels {

class LevelBig2Small : public ScaleLevel {
public:
    engine::core::Ref<engine::core::SceneObject> bigObject;

    LevelBig2Small()
        : ScaleLevel({.defaultScale = 2, .goalScale = 0.05f, .grows = false, .scoreKey = "b2sCount"}) {}

    static void describe(engine::core::ComponentTypes& types);

protected:
    engine::core::SceneObject* ScaledObject() const override { return bigObject.get(); }
};

}  // namespace game::levels
