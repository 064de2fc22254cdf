#pragma once
// An ad prompt with nothing but its close button.
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MessageAdsUI : public BasePanelUI {
public:
    void BtnEvent() override;

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
