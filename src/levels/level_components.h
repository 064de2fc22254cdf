#pragma once
// Describes the levels and their input widgets to the component registry, so scene data can create
// them, set their fields and wire buttons to their methods.
#include "engine/core/component_types.h"

namespace game::levels {

void registerLevelComponents(engine::core::ComponentTypes& types);

}  // namespace game::levels
