#pragma once
// Describes the application controller and the start-up and development components to the
// component registry.
namespace engine::core {
class ComponentTypes;
}

namespace game::core {

void registerApplicationComponents(engine::core::ComponentTypes& types);

}  // namespace game::core
