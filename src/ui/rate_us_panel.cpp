/*
 * Fills in the feedback prompt before the base panel shows it, and chooses a store route from the
 * channel held in RavoGameTable. The market route hands over this game's own catalogue row; the
 * other route first asks the store bridge for an id that matches the game type.
 */
#include "src/ui/rate_us_panel.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "src/core/ravo_game_table.h"
#include "src/platform/store_bridge_service.h"

namespace game::ui {

void RateUsPanel::Show() {
    if (engine::ui::Text* text = contentText.get()) text->setText(kContent);
    BasePanelUI::Show();
}

void RateUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    OpenStorePage();
}

void RateUsPanel::OpenStorePage() {
    core::RavoGameTable& table = engine()->service<core::RavoGameTable>();
    if (table.channelType == core::EChannelType::AppleStore ||
        table.channelType == core::EChannelType::GooglePlay) {
        table.OpenGameOnMarket(table.GetCurRavoGameData(), false);
        // Leaves here so that the HYKB route below does not open a second page.
        return;
    }
    platform::StoreBridge& store = engine()->service<platform::StoreBridgeService>().bridge();
    store.OpenOnHYKBApp(store.GetHYKBGameId(table.ownGameType));
}

void RateUsPanel::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<RateUsPanel>("RateUsPanel");
    describePanelFields<RateUsPanel>(builder);
    builder.field("rateButton", &RateUsPanel::rateButton).field("contentText", &RateUsPanel::contentText);
}

}  // namespace game::ui
