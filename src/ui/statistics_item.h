#pragma once
// One row of the statistics screen: a level's icon, display name and best score (0 for a level never
// won).
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/level_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class StatisticsItem : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Image> levelIcon;
    engine::core::Ref<engine::ui::Text> levelName;
    engine::core::Ref<engine::ui::Text> levelScore;

    void Init(core::LevelType lt);
    core::LevelType GetLevelType() const { return levelType; }

    static void describe(engine::core::ComponentTypes& types);

private:
    core::LevelType levelType = core::LevelType::LevelClickOnTheButton;
};

}  // namespace game::ui
