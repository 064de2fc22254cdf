#pragma once
// Describes the balloon level and the egg level (with its cells) to the component registry.
namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

void registerLevelComponentsBalloonEggs(engine::core::ComponentTypes& types);

}  // namespace game::levels
