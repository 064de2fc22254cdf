#pragma once
// Describes the level flow's components (the level base, the game controller and the level manager)
// to the component registry, so scene data can create them by name and wire them.
namespace engine::core {
class ComponentTypes;
}

namespace game::core {

void registerLevelFlowComponents(engine::core::ComponentTypes& types);

}  // namespace game::core
