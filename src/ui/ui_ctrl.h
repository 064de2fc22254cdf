#pragma once
// Holds the game's fixed screens (authored into the main scene) and the level icons and names that the
// level select and statistics screens show. An icon is a sprite path ("UI/Art/Level/LevelGun").
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "src/core/level_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MainUI;
class LevelUI;
class PlayUI;
class ResultUI;
class StatisticsUI;
class HUDText;

class UICtrl : public engine::core::Singleton<UICtrl> {
public:
    engine::core::Ref<MainUI> mainUI;
    engine::core::Ref<LevelUI> levelUI;
    engine::core::Ref<PlayUI> playUI;
    engine::core::Ref<ResultUI> resultUI;
    engine::core::Ref<StatisticsUI> statisticsUI;
    engine::core::Ref<HUDText> hudText;

    std::string clickOnTheButton;
    std::string blewBallon;
    std::string eggs;
    std::string fourBoxes;
    std::string number;
    std::string clock;
    std::string fastNumber;
    std::string sameColor;
    std::string same2Big;
    std::string gun;
    std::string big2Small;

    // The level's icon; clickOnTheButton's for LevelClickOnTheButton and for a value that is not a level.
    const std::string& GetLevelIcon(core::LevelType _lt) const;
    // The fixed display name; empty for a value that is not a level.
    std::string GetLevelName(core::LevelType _lt) const;
    // The name the screens show, in the player's language: the text under "level_name_" and the level's
    // name, else the fixed display name.
    std::string LevelNameOnScreen(core::LevelType _lt) const;

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
