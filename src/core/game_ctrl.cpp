/*
 * Prepares the level data first and the screens second, so the menu appears with progress and
 * scores already set up. The level manager and the UI controller must both exist by the first
 * frame.
 */
#include "src/core/game_ctrl.h"

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/ui/main_ui.h"
#include "src/ui/play_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::core {

void GameCtrl::beforeFirstFrame() {
    LevelManager* levels = LevelManager::Instance();
    levels->InitMaxLevel();
    levels->InitLevelSequence();
    levels->InitLevelTargetScore();
    levels->InitLevelScore();

    ui::UICtrl* screens = ui::UICtrl::Instance();
    // A screen that is not set is logged and passed over, so a lacking play screen does not keep
    // the menu from showing.
    if (ui::PlayUI* play = screens->playUI.get())
        play->Hide();
    else
        engine::log::error("GameCtrl has no play screen to hide");
    if (ui::MainUI* menu = screens->mainUI.get())
        menu->Show();
    else
        engine::log::error("GameCtrl has no main menu to show");
}

void GameCtrl::describe(engine::core::ComponentTypes& types) {
    types.add<GameCtrl>("GameCtrl").field("gameState", &GameCtrl::gameState);
}

}  // namespace game::core
