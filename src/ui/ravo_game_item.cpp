/*
 * Binds one catalogue entry to a list cell and opens that entry's store page on a click. Init
 * keeps a copy of the entry and fills the widgets; the click listener, added before the first
 * frame, reads that copy when the click comes, so a later Init also changes what a click opens.
 * The channel is looked up at the click too.
 */
#include "src/ui/ravo_game_item.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "src/core/ravo_game_table.h"
#include "src/platform/store_bridge_service.h"
#include "src/ui/ui_manager.h"

namespace game::ui {

void RavoGameItem::beforeFirstFrame() {
    if (engine::ui::Button* button = btn.get()) {
        engine::core::Ref<RavoGameItem> self(this);
        // The listener captures a Ref and tests it on each click instead of holding a bare this,
        // so a click that outlives the cell does nothing.
        button->onClick().addListener([self] {
            if (RavoGameItem* item = self.get()) item->OpenGame();
        });
    }
}

void RavoGameItem::Init(const core::RavoGameData& _data) {
    data = _data;
    if (engine::ui::Text* text = name.get()) text->setText(data.name);
    if (engine::ui::Text* text = introduce.get()) text->setText(data.introduce);
    if (engine::ui::Image* picture = icon.get())
        picture->setSprite(UIManager::Instance()->GetGameIcon(data.iconName).value_or(""));
    if (engine::ui::Text* text = adText.get())
        text->setText(engine()->service<core::RavoGameTable>().DeviceIsChinese() ? kAdMarkChinese
                                                                                 : kAdMarkEnglish);
}

void RavoGameItem::OpenGame() {
    core::RavoGameTable& table = engine()->service<core::RavoGameTable>();
    const core::EChannelType channel = table.channelType;
    const bool appStoreOrGooglePlay =
        channel == core::EChannelType::AppleStore || channel == core::EChannelType::GooglePlay;
    // isKb counts only outside the two stores: a marked cell on GooglePlay still goes through
    // OpenGameOnMarket.
    if (!appStoreOrGooglePlay && isKb) {
        platform::StoreBridge& store = engine()->service<platform::StoreBridgeService>().bridge();
        store.OpenOnHYKBApp(store.GetHYKBGameId(data.gameType));
        return;
    }
    table.OpenGameOnMarket(data, false);
}

void RavoGameItem::describe(engine::core::ComponentTypes& types) {
    types.add<RavoGameItem>("RavoGameItem")
        .field("isKb", &RavoGameItem::isKb)
        .field("btn", &RavoGameItem::btn)
        .field("icon", &RavoGameItem::icon)
        .field("name", &RavoGameItem::name)
        .field("introduce", &RavoGameItem::introduce)
        .field("adText", &RavoGameItem::adText);
}

}  // namespace game::ui
