/*
 * Hands the one registry to each component's own describe, so the details of a type stay with that
 * type and this list just says which take part.
 */
#include "src/core/application_components.h"

#include "engine/core/component_types.h"
#include "src/core/logo_panel.h"
#include "src/core/main.h"
#include "src/core/splash_video.h"
#include "src/core/test.h"
#include "src/core/test_brain.h"

namespace game::core {

void registerApplicationComponents(engine::core::ComponentTypes& types) {
    Main::describe(types);
    LogoPanel::describe(types);
    SplashVideo::describe(types);
    Test::describe(types);
    TestBrain::describe(types);
}

}  // namespace game::core
