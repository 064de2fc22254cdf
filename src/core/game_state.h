#pragma once
// The top-level screen that is current; held by the game controller, written by every screen.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::core {

enum class GameState : std::int32_t {
    MainUI = 0,
    LevelUI = 1,
    PlayUI = 2,
    ResultUI = 3,
};

}  // namespace game::core

template <>
struct engine::core::EnumNames<game::core::GameState> {
    static constexpr bool known = true;
    static constexpr auto last = game::core::GameState::ResultUI;
    static constexpr std::array<std::string_view, 4> names() {
        return {"MainUI", "LevelUI", "PlayUI", "ResultUI"};
    }
};
