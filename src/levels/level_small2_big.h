#pragma once
// Small-to-big: spreading two fingers enlarges a small picture; at twice its natural size the player
// scores and it shrinks back to 0.05. Pinching moves nothing.
#include "engine/core/ref.h"
#include "src/levels/scale_level.h"

namespace game::levels {

class LevelSmall2Big : public ScaleLevel {
public:
    engine::core::Ref<engine::core::SceneObject> smallObject;

    LevelSmall2Big()
        : ScaleLevel({.defaultScale = 0.05f, .goalScale = 2, .grows = true, .scoreKey = "s2bCount"}) {}

    static void describe(engine::core::ComponentTypes& types);

protected:
    engine::core::SceneObject* ScaledObject() const override { return smallObject.get(); }
};

}  // namespace game::levels
