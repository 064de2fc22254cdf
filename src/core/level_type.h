#pragma once
// The eleven mini-games. A member's name is also the level's class name, the settings key of its best
// score and the language key of its goal text, so the names below are data, not just identifiers.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::core {

enum class LevelType : std::int32_t {
    LevelClickOnTheButton = 0,
    LevelBlewBalloon = 1,
    LevelEggs = 2,
    Level4Boxs = 3,
    LevelNumber = 4,
    LevelClock = 5,
    LevelFastNumber = 6,
    LevelSameColor = 7,
    LevelSmall2Big = 8,
    LevelGun = 9,
    LevelBig2Small = 10,
};

inline constexpr int kLevelTypeCount = 11;

}  // namespace game::core

template <>
struct engine::core::EnumNames<game::core::LevelType> {
    static constexpr bool known = true;
    static constexpr auto last = game::core::LevelType::LevelBig2Small;
    static constexpr std::array<std::string_view, game::core::kLevelTypeCount> names() {
        return {"LevelClickOnTheButton", "LevelBlewBalloon", "LevelEggs",       "Level4Boxs",
                "LevelNumber",           "LevelClock",       "LevelFastNumber", "LevelSameColor",
                "LevelSmall2Big",        "LevelGun",         "LevelBig2Small"};
    }
};
