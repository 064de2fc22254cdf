/*
 * Registers the balloon level, the egg level and the egg cell by handing the caller's registry to
 * each class's own describe.
 */
#include "src/levels/balloon_eggs_components.h"

#include "engine/core/component_types.h"
#include "src/levels/level_blew_balloon.h"
#include "src/levels/level_eggs.h"
#include "src/levels/level_eggs_item.h"

namespace game::levels {

void registerLevelComponentsBalloonEggs(engine::core::ComponentTypes& types) {
    LevelBlewBalloon::describe(types);
    LevelEggs::describe(types);
    LevelEggsItem::describe(types);
}

}  // namespace game::levels
