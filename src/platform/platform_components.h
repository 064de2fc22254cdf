#pragma once
// Names the store platform's component types in the registry, for scene data.
namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

void registerPlatformComponents(engine::core::ComponentTypes& types);

}  // namespace game::platform
