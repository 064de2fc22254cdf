/*
 * Asks the level manager to start the egg level, then judges success by whether a level object
 * exists.
 */
#include "src/ui/egg_level_entry.h"

#include "src/core/level_manager.h"
#include "src/core/level_type.h"

namespace game::ui {

bool StartEggLevel() {
    core::LevelManager* levels = core::LevelManager::Instance();
    levels->StartLevel(kEggLevelId, core::LevelType::LevelEggs);
    return levels->LevelBase() != nullptr;
}

}  // namespace game::ui
