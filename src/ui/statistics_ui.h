#pragma once
// The statistics screen: one row per level of the sequence with its icon, display name and best score,
// read again at every show. Rows are made once from the inactive row template inside the panel and
// reused. It opens over the main menu and its back button shows the main menu again.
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

class StatisticsItem;

class StatisticsUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Text> titleText;
    engine::core::Ref<engine::ui::Button> backBtn;
    // The row every other row copies; kept inactive.
    engine::core::Ref<StatisticsItem> itemTemplate;
    // Where the rows are placed.
    engine::core::Ref<engine::core::SceneObject> itemGridTsf;

    void Init() override;
    using BasePanelUI::Show;
    void Show() override;
    void Hide() override;
    void BtnEvent() override;

    // The rows made so far, in index order.
    const std::vector<engine::core::Ref<StatisticsItem>>& Items() const { return itemList; }

    static void describe(engine::core::ComponentTypes& types);

private:
    std::vector<engine::core::Ref<StatisticsItem>> itemList;

    void UpdateItems();
    void HideAllItems();
    void BackBtnPress();
    StatisticsItem* CreateLevelItem();
};

}  // namespace game::ui
