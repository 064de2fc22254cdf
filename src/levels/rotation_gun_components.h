#pragma once
// Describes the clock, the two scale levels and the gun level to the component registry, so scene
// data can create them and set their fields.
#include "engine/core/component_types.h"

namespace game::levels {

void registerLevelComponentsRotationGun(engine::core::ComponentTypes& types);

}  // namespace game::levels
