/*
 * Narrows down from the game state to the shown menu, its play button and finally a hit test at
 * that button's centre, where the first failed step answers false.
 */
#include "app/main_menu_ready.h"

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/core/game_ctrl.h"
#include "src/ui/main_ui.h"

namespace app {

bool mainMenuTakesInput(engine::core::Engine& engine) {
    auto* ctrl = engine.findFirstActive<game::core::GameCtrl>();
    if (!ctrl || ctrl->gameState != game::core::GameState::MainUI) return false;
    auto* menu = engine.findFirstActive<game::ui::MainUI>();
    engine::ui::Button* play = menu && menu->IsShow() ? menu->playBtn.get() : nullptr;
    if (!play || !play->isActiveAndEnabled() || !play->interactable()) return false;
    // Listeners may be added in code or come from the scene; one of either kind is enough.
    if (play->onClick().codeListenerCount() + play->onClick().sceneListenerCount() == 0) return false;
    auto* rect = play->sceneObject().getComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    engine::core::SceneObject* hit = engine.service<engine::ui::EventSystem>().hitTest(rect->screenCentre());
    // The topmost object may be a child of the button, which counts as the button itself.
    return hit && (hit == &play->sceneObject() || hit->isDescendantOf(play->sceneObject()));
}

}  // namespace app
