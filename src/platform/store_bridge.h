#pragma once
// What the game asks of the HYKB store's services outside the store's own screens: the store's game
// id of a title and opening a game's page in the store app. The store services provide the real one;
// until they are installed the default one only logs what was asked.
#include <string>

#include "src/core/e_game_type.h"

namespace game::platform {

class StoreBridge {
public:
    virtual ~StoreBridge() = default;

    // The store's game id of the title (decimal digits); the empty text for a title without one.
    virtual std::string GetHYKBGameId(core::EGameType _gameType) = 0;
    // Opens the game `gameId` in the store app.
    virtual void OpenOnHYKBApp(const std::string& gameId) = 0;
};

}  // namespace game::platform
