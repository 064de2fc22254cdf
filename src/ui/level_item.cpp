/*
 * Fills one level-select cell from the level manager's progress and starts its level on a click.
 * InitItem() stores the id, type and open state that StartBtnPress() later uses, so a cell must be
 * filled again to reflect new progress. After a successful start the click also hides the level
 * select.
 */
#include "src/ui/level_item.h"

#include <string>

#include "engine/core/component_types.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"
#include "src/ui/level_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

void LevelItem::beforeFirstFrame() {
    if (engine::ui::Button* button = startButton.get()) {
        engine::core::Ref<LevelItem> self(this);
        button->onClick().addListener([self] {
            if (LevelItem* item = self.get()) item->StartBtnPress();
        });
    }
}

void LevelItem::InitItem(int idIndex) {
    core::LevelManager* levels = core::LevelManager::Instance();
    // Ids count from 0 and the label from 1, so id 4 shows as 5. An id outside the sequence is
    // still shown, with the level type left as it was.
    id = idIndex;
    if (idIndex >= 0 && static_cast<size_t>(idIndex) < levels->levelSequence.size())
        levelType = levels->levelSequence[static_cast<size_t>(idIndex)];
    if (engine::ui::Text* text = idText.get()) text->setText(std::to_string(id + 1));
    // The first level is open whatever the saved progress. With maxOpenLevel 3, ids 0 to 3 are
    // open and 4 is locked; ids 0 to 2 also carry the passed mark.
    isOpen = id == 0 || levels->maxOpenLevel >= id;
    if (engine::ui::Image* lock = lockImage.get()) lock->sceneObject().setActive(!isOpen);
    UICtrl* screens = UICtrl::Instance();
    if (engine::ui::Image* icon = iconImage.get()) {
        icon->sceneObject().setActive(isOpen);
        icon->setSprite(screens->GetLevelIcon(levelType));
    }
    if (engine::ui::Text* text = nameText.get()) text->setText(screens->LevelNameOnScreen(levelType));
    if (engine::core::SceneObject* passed = passObject.get()) passed->setActive(id < levels->maxOpenLevel);
}

void LevelItem::StartBtnPress() {
    // A locked cell ignores the click without even a sound.
    if (!isOpen) return;
    foundation::SoundManager::Instance()->PlayAudio(std::string(core::UConst::Sound_btn1), false, 1);
    core::LevelManager* flow = core::LevelManager::Instance();
    flow->StartLevel(id, levelType);
    // A level whose object is missing does not start; hiding the select would strand the player.
    if (!flow->LevelBase()) return;
    if (LevelUI* levels = UICtrl::Instance()->levelUI.get()) levels->Hide();
}

void LevelItem::describe(engine::core::ComponentTypes& types) {
    types.add<LevelItem>("LevelItem")
        .field("id", &LevelItem::id)
        .field("idText", &LevelItem::idText)
        .field("nameText", &LevelItem::nameText)
        .field("lockImage", &LevelItem::lockImage)
        .field("iconImage", &LevelItem::iconImage)
        .field("passObject", &LevelItem::passObject)
        .field("startButton", &LevelItem::startButton);
}

}  // namespace game::ui
