#pragma once
// Describes every UI component type (and its fields) to a component registry, so scene data can
// create, set and copy them.
#include "engine/core/component_types.h"

namespace engine::ui {

void registerComponentTypes(core::ComponentTypes& types = core::ComponentTypes::global());

}  // namespace engine::ui
