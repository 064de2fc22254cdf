#pragma once
// The level select screen: one cell per level of the sequence, made once from the inactive cell
// template inside the panel and reused at every later show, so cells unlocked by the last result show
// open at once. Below the cells one button opens the egg level, which stands outside the sequence and
// is always open.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class LevelItem;

class LevelUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Text> titleText;
    engine::core::Ref<engine::ui::Button> backBtn;
    // The cell every other cell copies; kept inactive.
    engine::core::Ref<LevelItem> levelItemTemplate;
    // The grid the cells are placed under.
    engine::core::Ref<engine::core::SceneObject> itemGridTsf;
    engine::core::Ref<engine::ui::Button> eggsBtn;
    engine::core::Ref<engine::ui::Text> eggsText;

    using BasePanelUI::Show;
    void Show() override;
    void Hide() override;
    void BtnEvent() override;

    // The cells made so far, in index order.
    const std::vector<engine::core::Ref<LevelItem>>& Items() const { return itemList; }

    static void describe(engine::core::ComponentTypes& types);

private:
    std::vector<engine::core::Ref<LevelItem>> itemList;

    void UpdateItems();
    void HideAllItems();
    void BackBtnPress();
    void EggsBtnPress();
    LevelItem* CreateLevelItem();
};

}  // namespace game::ui
