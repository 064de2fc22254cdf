/*
 * Fills one row from a level type: the icon and name come from UICtrl, the score from
 * LevelManager. The score is a snapshot, so a row shows a newer best only after Init runs again.
 * Init can be repeated on the same row, since it overwrites each widget that is set.
 */
#include "src/ui/statistics_item.h"

#include <string>

#include "engine/core/component_types.h"
#include "src/core/level_manager.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

void StatisticsItem::Init(core::LevelType lt) {
    levelType = lt;
    const UICtrl* screens = UICtrl::Instance();
    if (engine::ui::Image* icon = levelIcon.get()) icon->setSprite(screens->GetLevelIcon(lt));
    if (engine::ui::Text* text = levelName.get()) text->setText(screens->LevelNameOnScreen(lt));
    if (engine::ui::Text* text = levelScore.get())
        text->setText(std::to_string(core::LevelManager::Instance()->GetLevelScore(lt)));
}

void StatisticsItem::describe(engine::core::ComponentTypes& types) {
    types.add<StatisticsItem>("StatisticsItem")
        .field("levelIcon", &StatisticsItem::levelIcon)
        .field("levelName", &StatisticsItem::levelName)
        .field("levelScore", &StatisticsItem::levelScore);
}

}  // namespace game::ui
