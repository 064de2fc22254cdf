/*
 * Turns a level type into the icon path and the name that screens show for it. The icon path comes
 * in two steps: the core lookup picks which icon field applies, and the switch here returns the
 * string held in that field. The name starts from a fixed core name and is replaced by a
 * translation when there is one.
 */
#include "src/ui/ui_ctrl.h"

#include "engine/core/component_types.h"
#include "src/core/enum_name.h"
#include "src/core/level_display.h"
#include "src/foundation/localization.h"
#include "src/ui/hud_text.h"
#include "src/ui/level_ui.h"
#include "src/ui/main_ui.h"
#include "src/ui/play_ui.h"
#include "src/ui/result_ui.h"
#include "src/ui/statistics_ui.h"

namespace game::ui {

// Returned by reference, so a caller reads the member itself and must not keep the reference
// beyond this object's life.
const std::string& UICtrl::GetLevelIcon(core::LevelType _lt) const {
    switch (core::GetLevelIcon(_lt)) {
        case core::LevelIconField::clickOnTheButton:
            return clickOnTheButton;
        case core::LevelIconField::blewBallon:
            return blewBallon;
        case core::LevelIconField::eggs:
            return eggs;
        case core::LevelIconField::fourBoxes:
            return fourBoxes;
        case core::LevelIconField::number:
            return number;
        case core::LevelIconField::clock:
            return clock;
        case core::LevelIconField::fastNumber:
            return fastNumber;
        case core::LevelIconField::sameColor:
            return sameColor;
        case core::LevelIconField::same2Big:
            return same2Big;
        case core::LevelIconField::gun:
            return gun;
        case core::LevelIconField::big2Small:
            return big2Small;
    }
    // Reached when the lookup gives a value outside the listed enumerators; the switch has no
    // default label, so compilers can warn about an enumerator left out.
    return clickOnTheButton;
}

std::string UICtrl::GetLevelName(core::LevelType _lt) const {
    return std::string(core::GetLevelName(_lt));
}

std::string UICtrl::LevelNameOnScreen(core::LevelType _lt) const {
    const std::string fixed = GetLevelName(_lt);
    // A value that is not a level has no fixed name and leaves here, before a text key is built
    // from it.
    if (fixed.empty()) return fixed;
    // For LevelClickOnTheButton the key is level_name_LevelClickOnTheButton.
    std::string translated =
        foundation::Localization::Instance()->GetString("level_name_" + core::enumName(_lt));
    // An empty translation counts as missing.
    return translated.empty() ? fixed : translated;
}

void UICtrl::describe(engine::core::ComponentTypes& types) {
    types.add<UICtrl>("UICtrl")
        .field("mainUI", &UICtrl::mainUI)
        .field("levelUI", &UICtrl::levelUI)
        .field("playUI", &UICtrl::playUI)
        .field("resultUI", &UICtrl::resultUI)
        .field("statisticsUI", &UICtrl::statisticsUI)
        .field("hudText", &UICtrl::hudText)
        .field("clickOnTheButton", &UICtrl::clickOnTheButton)
        .field("blewBallon", &UICtrl::blewBallon)
        .field("eggs", &UICtrl::eggs)
        .field("fourBoxes", &UICtrl::fourBoxes)
        .field("number", &UICtrl::number)
        .field("clock", &UICtrl::clock)
        .field("fastNumber", &UICtrl::fastNumber)
        .field("sameColor", &UICtrl::sameColor)
        .field("same2Big", &UICtrl::same2Big)
        .field("gun", &UICtrl::gun)
        .field("big2Small", &UICtrl::big2Small);
}

}  // namespace game::ui
