#pragma once
// What a player's window has beside the window itself: opening links and keeping the screen awake,
// from the back-ends of the platform this build runs on.
#include "engine/core/engine.h"

namespace app {

void attachWindowDevices(engine::core::Engine& engine);

}  // namespace app
