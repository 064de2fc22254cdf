#pragma once
// The result screen that closes every attempt: it decides win or loss (a score at or above the target
// wins), unlocks the next level and records the best score on a win, shows a headline and a random tip,
// reports the outcome to analytics, and offers the main menu, a replay and the next level. It keeps its
// own countdown of interstitial requests for the run. The egg level, outside the sequence, always ends
// as done with the count of smashed eggs, and stores nothing.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"
#include "src/ui/celebration_burst.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {
class LevelBase;
}

namespace game::ui {

class ResultUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Text> resultText;
    engine::core::Ref<engine::ui::Text> resultTipText;
    engine::core::Ref<engine::ui::Button> mainBtn;
    engine::core::Ref<engine::ui::Button> replayBtn;
    engine::core::Ref<engine::ui::Button> nextBtn;
    // Under the headline: "score / target" after a loss, the best score after a win.
    engine::core::Ref<engine::ui::Text> scoreLineText;
    // Shown only when a win beat the best score held before it.
    engine::core::Ref<engine::ui::Text> newBestText;
    // Shown only after a loss: how many points the attempt fell short of the target.
    engine::core::Ref<engine::ui::Text> shortfallText;
    // Plays on every win.
    engine::core::Ref<CelebrationBurst> burst;

    using BasePanelUI::Show;
    // Opens the screen for the attempt just played at `lb`; nothing but an error line without a level.
    void Show(core::LevelBase* lb);
    void BtnEvent() override;

    static void describe(engine::core::ComponentTypes& types);

private:
    int showAdsCD = 2;

    void MainBtnPress();
    void ReplayBtnPress();
    void NextBtnPress();
    // Every fourth result screen of the run, starting with the third, requests an interstitial.
    void ShowInter();
    std::string GetRandomWinTp();
    std::string GetRandomLoseTip();
};

}  // namespace game::ui
