/*
 * Fills the level select and leads out of it. Showing the panel sets the game state and refreshes
 * one cell per sequence entry, taking cells from itemList first and copying the template only past
 * the list's end. Hiding switches the cells off but keeps them, so position i in the list stays
 * level i from one show to the next. Back raises the main menu, while the egg button hides this
 * screen only once its level has started.
 */
#include "src/ui/level_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/object_copier.h"
#include "engine/ui/grid_layout.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/ui/egg_level_entry.h"
#include "src/ui/level_item.h"
#include "src/ui/main_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

void LevelUI::Show() {
    BasePanelUI::Show();
    if (LevelItem* cellTemplate = levelItemTemplate.get()) cellTemplate->sceneObject().setActive(false);
    const foundation::Localization* texts = foundation::Localization::Instance();
    if (engine::ui::Text* title = titleText.get()) title->setText(texts->GetString("title_level"));
    if (engine::ui::Text* eggs = eggsText.get()) eggs->setText(texts->GetString("level_eggs"));
    core::GameCtrl::Instance()->gameState = core::GameState::LevelUI;
    UpdateItems();
}

void LevelUI::Hide() {
    HideAllItems();
    BasePanelUI::Hide();
}

void LevelUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(backBtn, &LevelUI::BackBtnPress);
    BindClick(eggsBtn, &LevelUI::EggsBtnPress);
}

void LevelUI::UpdateItems() {
    const size_t count = core::LevelManager::Instance()->levelSequence.size();
    for (size_t i = 0; i < count; ++i) {
        // With 5 cells made and 7 levels, indices 0 to 4 reuse their cells while 5 and 6 are
        // copied and appended in order.
        LevelItem* item = i < itemList.size() ? itemList[i].get() : CreateLevelItem();
        // A missing cell ends the refresh here, before the layout below.
        if (!item) return;
        item->InitItem(static_cast<int>(i));
        item->sceneObject().setActive(true);
    }
    // Placed at once, so the cells are where they show before the next layout pass (a tap aimed at a
    // cell in the same frame finds it there).
    if (auto* grid = itemGridTsf ? itemGridTsf->getComponent<engine::ui::GridLayout>() : nullptr)
        grid->layout();
}

// Walks every cell made so far; UpdateItems later turns on just as many as the sequence then
// needs.
void LevelUI::HideAllItems() {
    for (const auto& ref : itemList)
        if (LevelItem* item = ref.get()) item->sceneObject().setActive(false);
}

void LevelUI::BackBtnPress() {
    foundation::SoundManager::Instance()->PlayAudio(std::string(core::UConst::Sound_btn1), false, 1);
    // The menu's Show sets the game state, so nothing here has to.
    if (MainUI* menu = UICtrl::Instance()->mainUI.get()) menu->Show();
    Hide();
}

void LevelUI::EggsBtnPress() {
    foundation::SoundManager::Instance()->PlayAudio(std::string(core::UConst::Sound_btn1), false, 1);
    if (StartEggLevel()) Hide();  // a level that could not start leaves the select up
}

// Returns null and leaves itemList as it was when the template or the grid is missing. Otherwise
// the copy goes under the grid and to the end of the list, so it has to be called for the next
// free index only.
LevelItem* LevelUI::CreateLevelItem() {
    LevelItem* cellTemplate = levelItemTemplate.get();
    engine::core::SceneObject* grid = itemGridTsf.get();
    if (!cellTemplate || !grid) return nullptr;
    engine::core::SceneObject* copy =
        engine::core::ObjectCopier::instantiate(cellTemplate->sceneObject(), *grid);
    copy->setName("LevelItem");
    copy->setLocalPosition({0, 0, 0});
    copy->setLocalScale({1, 1, 1});
    // The template is inactive, so the copy is switched on here, before UpdateItems fills it
    // through InitItem.
    copy->setActive(true);
    auto* item = copy->getComponent<LevelItem>();
    itemList.emplace_back(item);
    return item;
}

void LevelUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelUI>("LevelUI");
    describePanelFields<LevelUI>(builder);
    builder.field("titleText", &LevelUI::titleText)
        .field("backBtn", &LevelUI::backBtn)
        .field("levelItemTemplate", &LevelUI::levelItemTemplate)
        .field("itemGridTsf", &LevelUI::itemGridTsf)
        .field("eggsBtn", &LevelUI::eggsBtn)
        .field("eggsText", &LevelUI::eggsText);
}

}  // namespace game::ui
