#pragma once
// What the level select and result screens show for a level: its fixed display name (not localised)
// and which of the UI controller's icon pictures belongs to it.
#include <string_view>

#include "src/core/level_type.h"

namespace game::core {

// One per icon field of the UI controller, named like the field it selects.
enum class LevelIconField {
    clickOnTheButton,
    blewBallon,
    eggs,
    fourBoxes,
    number,
    clock,
    fastNumber,
    sameColor,
    same2Big,
    gun,
    big2Small,
};

// The display name; the empty text for a value that is not a level.
std::string_view GetLevelName(LevelType type);
// The icon field; clickOnTheButton for LevelClickOnTheButton and for a value that is not a level.
LevelIconField GetLevelIcon(LevelType type);

}  // namespace game::core
