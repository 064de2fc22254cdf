/*
 * Passes the component registry to the base level, the game controller and the level manager, each
 * of which describes itself there.
 */
#include "src/core/level_flow_components.h"

#include "engine/core/component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"

namespace game::core {

void registerLevelFlowComponents(engine::core::ComponentTypes& types) {
    LevelBase::describe(types);
    GameCtrl::describe(types);
    LevelManager::describe(types);
}

}  // namespace game::core
