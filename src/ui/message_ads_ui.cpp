/*
 * Adds no behaviour of its own: its button bindings and registered fields are those of the base
 * panel.
 */
#include "src/ui/message_ads_ui.h"

#include "engine/core/component_types.h"

namespace game::ui {

void MessageAdsUI::BtnEvent() {
    BasePanelUI::BtnEvent();
}

void MessageAdsUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<MessageAdsUI>("MessageAdsUI");
    describePanelFields<MessageAdsUI>(builder);
}

}  // namespace game::ui
