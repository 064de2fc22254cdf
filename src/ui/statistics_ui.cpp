/*
 * Lists the level sequence as rows that are kept between shows. Show hides the template and has
 * UpdateItems refill the rows, making more only when the sequence is longer than itemList; Hide
 * switches the rows off but keeps them in the list. Row i stands for sequence entry i, which is
 * why UpdateItems walks both with one index.
 */
#include "src/ui/statistics_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/object_copier.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/ui/main_ui.h"
#include "src/ui/statistics_item.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

void StatisticsUI::Init() {
    BasePanelUI::Init();
}

void StatisticsUI::Show() {
    BasePanelUI::Show();
    if (engine::ui::Text* title = titleText.get())
        title->setText(foundation::Localization::Instance()->GetString("title_statistics"));
    if (StatisticsItem* rowTemplate = itemTemplate.get()) rowTemplate->sceneObject().setActive(false);
    UpdateItems();
    // The statistics screen has no state of its own.
    core::GameCtrl::Instance()->gameState = core::GameState::LevelUI;
}

void StatisticsUI::Hide() {
    HideAllItems();
    BasePanelUI::Hide();
}

void StatisticsUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(backBtn, &StatisticsUI::BackBtnPress);
}

void StatisticsUI::UpdateItems() {
    const std::vector<core::LevelType>& sequence = core::LevelManager::Instance()->levelSequence;
    for (size_t i = 0; i < sequence.size(); ++i) {
        // A first show with 5 levels creates 5 rows, and the next show refills the same 5; a
        // sequence grown to 7 would add two. CreateLevelItem appends its row, so the list has
        // caught up when the next index is tested.
        StatisticsItem* row = i < itemList.size() ? itemList[i].get() : CreateLevelItem();
        // Without a template or a grid no row can be made, so the loop stops at the first one
        // missing.
        if (!row) return;
        row->Init(sequence[i]);
        row->sceneObject().setActive(true);
    }
}

void StatisticsUI::HideAllItems() {
    for (const auto& ref : itemList)
        if (StatisticsItem* row = ref.get()) row->sceneObject().setActive(false);
}

void StatisticsUI::BackBtnPress() {
    foundation::SoundManager::Instance()->PlayAudio(std::string(core::UConst::Sound_btn1), false, 1);
    if (MainUI* menu = UICtrl::Instance()->mainUI.get()) menu->Show();
    Hide();
}

StatisticsItem* StatisticsUI::CreateLevelItem() {
    StatisticsItem* rowTemplate = itemTemplate.get();
    engine::core::SceneObject* grid = itemGridTsf.get();
    if (!rowTemplate || !grid) return nullptr;
    engine::core::SceneObject* copy =
        engine::core::ObjectCopier::instantiate(rowTemplate->sceneObject(), *grid);
    copy->setLocalPosition({0, 0, 0});
    copy->setLocalScale({1, 1, 1});
    // The template is kept inactive, so the copy is switched on explicitly.
    copy->setActive(true);
    auto* row = copy->getComponent<StatisticsItem>();
    itemList.emplace_back(row);
    return row;
}

void StatisticsUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<StatisticsUI>("StatisticsUI");
    describePanelFields<StatisticsUI>(builder);
    builder.field("titleText", &StatisticsUI::titleText)
        .field("backBtn", &StatisticsUI::backBtn)
        .field("itemTemplate", &StatisticsUI::itemTemplate)
        .field("itemGridTsf", &StatisticsUI::itemGridTsf);
}

}  // namespace game::ui
