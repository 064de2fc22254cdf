#pragma once
// What a player's window has beside the window itself: opening links, keeping the screen awake and
// typing into the game's text fields, from the back-ends of the platform this build runs on.
#include "engine/core/engine.h"

namespace app {

void attachWindowDevices(engine::core::Engine& engine);

}  // namespace app
