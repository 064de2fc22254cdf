#pragma once
// Asks the player for feedback and sends them to this game's store page: on AppleStore and GooglePlay
// through the game's own row of the title catalogue, on every other channel to its page in the HYKB
// store app. The page is opened once, when the panel first starts (its one-time button wiring);
// rateButton has no handler. Nothing is stored about being shown or rated.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class RateUsPanel : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Button> rateButton;
    engine::core::Ref<engine::ui::Text> contentText;

    static constexpr const char* kContent = "留下你的宝贵意见";

    using BasePanelUI::Show;
    void Show() override;
    void BtnEvent() override;

    static void describe(engine::core::ComponentTypes& types);

private:
    void OpenStorePage();
};

}  // namespace game::ui
