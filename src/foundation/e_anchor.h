/*
 * Numbers the anchor points of a rectangle and gives the engine's enum table their names.
 */
#pragma once
// The nine anchor points of a rectangle.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::foundation {

// The values run row by row, middle first, then left and right: value / 3 is the row and value % 3
// the place in it, so CenterRight = 5 is row 1, place 2.
enum class EAnchor : std::int32_t {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Center = 3,
    CenterLeft = 4,
    CenterRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

}  // namespace game::foundation

template <>
struct engine::core::EnumNames<game::foundation::EAnchor> {
    static constexpr bool known = true;
    static constexpr auto last = game::foundation::EAnchor::BottomRight;
    // Names stand in the order of the values, so index 4 holds CenterLeft; a new anchor needs its
    // name at the same place.
    static constexpr std::array<std::string_view, 9> names() {
        return {"Top",         "TopLeft", "TopRight",   "Center",     "CenterLeft",
                "CenterRight", "Bottom",  "BottomLeft", "BottomRight"};
    }
};
