#pragma once
// The titles of the maker's catalogue, this game (QuickFingers) among them. The catalogue record
// "Config/RavoGameData" names its rows by these member names, so the names are data. None (18) stands
// for no title.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::core {

enum class EGameType : std::int32_t {
    QuickFingers = 0,
    BubbleHarbor = 1,
    PaperPlaneSky = 2,
    CandyTower = 3,
    PixelFarm = 4,
    MoonHopper = 5,
    WordGarden = 6,
    BlockCascade = 7,
    DrumPatrol = 8,
    TinyBistro = 9,
    StarSailor = 10,
    MazeMouse = 11,
    InkSplash = 12,
    RocketParcel = 13,
    SnowSlope = 14,
    QuietPond = 15,
    CloudKeep = 16,
    LuckyPebble = 17,
    None = 18,
    NightLantern = 19,
    GemBurrow = 20,
    ShellSorter = 21,
};

inline constexpr int kEGameTypeCount = 22;

}  // namespace game::core

template <>
struct engine::core::EnumNames<game::core::EGameType> {
    static constexpr bool known = true;
    static constexpr auto last = game::core::EGameType::ShellSorter;
    static constexpr std::array<std::string_view, game::core::kEGameTypeCount> names() {
        return {"QuickFingers", "BubbleHarbor", "PaperPlaneSky", "CandyTower", "PixelFarm",  "MoonHopper",
                "WordGarden",   "BlockCascade", "DrumPatrol",    "TinyBistro", "StarSailor", "MazeMouse",
                "InkSplash",    "RocketParcel", "SnowSlope",     "QuietPond",  "CloudKeep",  "LuckyPebble",
                "None",         "NightLantern", "GemBurrow",     "ShellSorter"};
    }
};
