#pragma once
// Holds the top-level screen that is current and, before its first frame, sets up the level flow for
// the main scene: stored progress and best scores, the level sequence and target scores; then it hides
// the play screen and shows the main menu.
#include "engine/core/singleton.h"
#include "src/core/game_state.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class GameCtrl : public engine::core::Singleton<GameCtrl> {
public:
    GameState gameState = GameState::MainUI;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::core
