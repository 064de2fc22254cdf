#pragma once
// Describes the colour levels (four boxes, same colour) and the number levels (1-2-3-4, number race)
// to the component registry, so scene data can create them and set their fields.
#include "engine/core/component_types.h"

namespace game::levels {

void registerLevelComponentsColourNumber(engine::core::ComponentTypes& types);

}  // namespace game::levels
