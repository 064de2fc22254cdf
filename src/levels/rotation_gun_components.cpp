/*
 * Passes one registry to the describe functions of four levels and the mouse wheel hint; a
 * component added to this group needs its own call here.
 */
#include "src/levels/rotation_gun_components.h"

#include "src/levels/level_big2_small.h"
#include "src/levels/level_clock.h"
#include "src/levels/level_gun.h"
#include "src/levels/level_small2_big.h"
#include "src/levels/mouse_wheel_hint.h"

namespace game::levels {

void registerLevelComponentsRotationGun(engine::core::ComponentTypes& types) {
    LevelClock::describe(types);
    LevelSmall2Big::describe(types);
    LevelBig2Small::describe(types);
    LevelGun::describe(types);
    MouseWheelHint::describe(types);
}

}  // namespace game::levels
