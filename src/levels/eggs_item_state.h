#pragma once
// What a cell of the egg level holds.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::levels {

enum class EggsItemState : std::int32_t { None = 0, Egg = 1, Bomb = 2 };

}  // namespace game::levels

template <>
struct engine::core::EnumNames<game::levels::EggsItemState> {
    static constexpr bool known = true;
    static constexpr auto last = game::levels::EggsItemState::Bomb;
    static constexpr std::array<std::string_view, 3> names() { return {"None", "Egg", "Bomb"}; }
};
