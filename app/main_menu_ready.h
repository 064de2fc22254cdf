#pragma once
// Whether the main menu, as last drawn, takes the player's input: the menu is up, its play button is
// active, enabled, wired and the topmost thing under its own centre. The moment start-up is measured to.
#include "engine/core/engine.h"

namespace app {

bool mainMenuTakesInput(engine::core::Engine& engine);

}  // namespace app
