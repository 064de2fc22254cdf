/*
 * Looks up a level's name and icon in one fixed table, so the two cannot drift apart. Both getters
 * go through find and supply their own fallback when it returns null.
 */
#include "src/core/level_display.h"

#include <array>

namespace game::core {
namespace {

struct LevelDisplay {
    std::string_view name;
    LevelIconField icon;
};

// In LevelType value order.
constexpr std::array<LevelDisplay, kLevelTypeCount> kDisplays{{
    {"疯狂按钮", LevelIconField::clickOnTheButton},
    {"打爆气球", LevelIconField::blewBallon},
    {"彩蛋", LevelIconField::eggs},
    {"4个方块", LevelIconField::fourBoxes},
    {"1,2,3,4...", LevelIconField::number},
    {"钟表", LevelIconField::clock},
    {"数字竞速", LevelIconField::fastNumber},
    {"相同颜色", LevelIconField::sameColor},
    {"小变大", LevelIconField::same2Big},
    {"小手枪", LevelIconField::gun},
    {"大变小", LevelIconField::big2Small},
}};

// The enum value is the row index, so table order must follow LevelType: value 2 gives the third
// row, the eggs icon. Values below 0 or from kLevelTypeCount up give null instead of reading
// outside the table.
const LevelDisplay* find(LevelType type) {
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= kLevelTypeCount) return nullptr;
    return &kDisplays[static_cast<size_t>(index)];
}

}  // namespace

std::string_view GetLevelName(LevelType type) {
    const LevelDisplay* display = find(type);
    return display ? display->name : std::string_view();
}

LevelIconField GetLevelIcon(LevelType type) {
    const LevelDisplay* display = find(type);
    return display ? display->icon : LevelIconField::clickOnTheButton;
}

}  // namespace game::core
