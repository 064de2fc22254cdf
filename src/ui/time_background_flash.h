#pragma once
// The penalty flash of a time display: its background turns red and fades back to white over 0.5 s.
// A new flash restarts the one running.
#include "engine/ui/image.h"

namespace game::ui {

void FlashTimeBackground(engine::ui::Image& background);

}  // namespace game::ui
