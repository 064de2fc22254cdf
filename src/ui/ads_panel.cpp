/*
 * Shows one promotion entry at a time and steps through the list as a ring. The entries are copied
 * from UIManager into data, ShowAds picks a starting index, and the arrows move to a neighbour.
 * These paths meet in UpdateBackground, which sets the picture, the current index and the button
 * label together, so that the free-play button acts on the entry last selected.
 */
#include "src/ui/ads_panel.h"

#include <array>
#include <string_view>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/resources/resource_service.h"
#include "src/foundation/background_fitter.h"
#include "src/foundation/util.h"
#include "src/ui/ui_manager.h"

namespace game::ui {

namespace {

constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ".svg"};

}  // namespace

void AdsPanel::TakeEntries() {
    if (entriesTaken_) return;
    entriesTaken_ = true;
    if (const UIManager* panels = UIManager::Instance()) data = panels->adsDataArray;
}

void AdsPanel::BtnEvent() {
    // Taken before the buttons are bound, so a click on an arrow finds the list filled.
    TakeEntries();
    BasePanelUI::BtnEvent();
    BindClick(leftButton, &AdsPanel::MovePrevious);
    BindClick(rightButton, &AdsPanel::MoveNext);
    BindClick(freePlayButton, &AdsPanel::FreePlayBtnClick);
}

bool AdsPanel::HasEntry(int index) const {
    // The sign is tested before the cast, because -1 as size_t would be a huge number.
    return index >= 0 && static_cast<size_t>(index) < data.size();
}

void AdsPanel::ShowAds() {
    TakeEntries();
    // Checked before Show, so an empty list neither opens the panel nor asks for a random index
    // from an empty range.
    if (data.empty()) return;
    Show();
    UpdateBackground(engine()->random().range(0, static_cast<int>(data.size())));
}

void AdsPanel::UpdateBackground(int index) {
    // An index outside the list changes nothing: picture, curIndex and label all stay.
    if (!HasEntry(index)) return;
    const std::string& path = data[static_cast<size_t>(index)].imagePath;
    const bool found = engine()
                           ->service<engine::resources::ResourceService>()
                           .store()
                           .locate(path, kPictureExtensions)
                           .has_value();
    // Without its picture (the store has said which is missing) the background keeps the one it has
    // and is fitted again.
    if (foundation::BackgroundFitter* fitter = background.get())
        fitter->SetImageSize(found ? std::optional<std::string>(path) : std::nullopt);
    curIndex = index;
    UpdateFreeButton(index);
}

void AdsPanel::UpdateFreeButton(int index) {
    if (!HasEntry(index)) return;
    if (engine::ui::Text* label = freeButtonText.get())
        label->setText(data[static_cast<size_t>(index)].tipType == ETipType::QUN ? kJoinGroupLabel
                                                                                 : kFreePlayLabel);
}

void AdsPanel::MoveNext() {
    const int count = static_cast<int>(data.size());
    // With 3 entries, index 2 gives 3, which is not below the count, so it wraps to 0. Without
    // entries the 0 is turned away by HasEntry.
    UpdateBackground(curIndex + 1 < count ? curIndex + 1 : 0);
}

void AdsPanel::MovePrevious() {
    const int count = static_cast<int>(data.size());
    // With 3 entries, index 0 wraps to 2. Without entries this passes -1, which HasEntry rejects.
    UpdateBackground(curIndex - 1 >= 0 ? curIndex - 1 : count - 1);
}

void AdsPanel::FreePlayBtnClick() {
    if (HasEntry(curIndex)) {
        const AdsPanelData& entry = data[static_cast<size_t>(curIndex)];
        // Only APP_STORE entries go by appID; the other kinds, QUN included, open their url.
        if (entry.tipType == ETipType::APP_STORE)
            foundation::Util::OpenOnMarket(entry.appID);
        else
            engine()->service<engine::device::Device>().openUrl(entry.url);
    }
    // Outside the check, so the panel closes even when there was no entry to open.
    OnClose();
}

void AdsPanel::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<AdsPanel>("AdsPanel");
    describePanelFields<AdsPanel>(builder);
    builder.field("leftButton", &AdsPanel::leftButton)
        .field("rightButton", &AdsPanel::rightButton)
        .field("freePlayButton", &AdsPanel::freePlayButton)
        .field("freeButtonText", &AdsPanel::freeButtonText)
        .field("background", &AdsPanel::background)
        .method("ShowAds", &AdsPanel::ShowAds)
        .method("MoveNext", &AdsPanel::MoveNext)
        .method("MovePrevious", &AdsPanel::MovePrevious)
        .method("FreePlayBtnClick", &AdsPanel::FreePlayBtnClick);
}

}  // namespace game::ui
