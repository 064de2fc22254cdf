#pragma once
// The application controller as the game ships it, made from the project's resource App/Main: tests
// of the game's own identity (its catalogue row, its store page) see what every installed copy has,
// not a value the test supplies.
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resource_service.h"
#include "src/core/main.h"

namespace screens_test {

// In the running scene; needs the project's resources. Null when the resource cannot be made.
inline game::core::Main* shippedMain(engine::core::Engine& engine) {
    engine::core::SceneObject* object =
        engine.service<engine::resources::ResourceService>().instantiate("App/Main");
    return object ? object->getComponent<game::core::Main>() : nullptr;
}

}  // namespace screens_test
