#include "src/ui/egg_level_entry.h"

#include "src/core/level_manager.h"
#include "src/core/level_type.h"

namespace game::ui {

void StartEggLevel() {
    core::LevelManager::Instance()->StartLevel(kEggLevelId, core::LevelType::LevelEggs);
}

}  // namespace game::ui
