#pragma once
// The cross-promotion panel: pages through the promotion entries, each with its background picture,
// and its free-play button opens the entry's link and closes the panel. It takes the entries once, in
// its one-time button wiring, or at a show that comes before that wiring (a panel requested and shown
// in the same frame), so a show always finds them.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ui/ads_panel_data.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}
namespace game::foundation {
class BackgroundFitter;
}

namespace game::ui {

class AdsPanel : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Button> leftButton;
    engine::core::Ref<engine::ui::Button> rightButton;
    engine::core::Ref<engine::ui::Button> freePlayButton;
    engine::core::Ref<engine::ui::Text> freeButtonText;
    engine::core::Ref<foundation::BackgroundFitter> background;
    std::vector<AdsPanelData> data;

    static constexpr const char* kJoinGroupLabel = "加群";
    static constexpr const char* kFreePlayLabel = "免费玩";

    void BtnEvent() override;
    // Shown on an entry drawn uniformly from all; nothing without entries.
    void ShowAds();
    void UpdateBackground(int index);
    void UpdateFreeButton(int index);
    void MoveNext();
    void MovePrevious();
    void FreePlayBtnClick();

    int CurIndex() const { return curIndex; }

    static void describe(engine::core::ComponentTypes& types);

private:
    int curIndex = 0;
    bool entriesTaken_ = false;

    void TakeEntries();
    bool HasEntry(int index) const;
};

}  // namespace game::ui
