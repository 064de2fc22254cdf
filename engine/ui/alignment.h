#pragma once
// Where content sits inside a rectangle: text inside its box, a grid's cells inside the grid.
#include <array>
#include <string_view>

#include "engine/core/enum_names.h"

namespace engine::ui {

enum class Alignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top.
inline float verticalFraction(Alignment a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine::ui

template <>
struct engine::core::EnumNames<engine::ui::Alignment> {
    static constexpr bool known = true;
    static constexpr auto last = engine::ui::Alignment::BottomRight;
    static constexpr std::array<std::string_view, 9> names() {
        return {"TopLeft", "Top",        "TopRight", "Left",       "Centre",
                "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    }
};
