/*
 * Fills the result screen and acts on its buttons. Show has three exits, for the egg level, a loss
 * and a win, and each sets the headline, the tip, the score line, the new-best and shortfall texts
 * and the next button, because the panel is reused and would otherwise keep what the last attempt
 * left there. The button handlers go back to the level manager, whose curLevel picks the entry to
 * replay or to advance from. The small helpers at the top skip a widget that is not set, so the
 * rest of the screen still fills.
 */
#include "src/ui/result_ui.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/ads/sdk_manager.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/foundation/text_format.h"
#include "src/platform/analytics.h"
#include "src/ui/egg_level_entry.h"
#include "src/ui/main_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

namespace {

constexpr int kTipCount = 5;
// Quiet result screens between two requests: after a request on the third screen, screens four to
// six count this down to 0 and the seventh requests again.
constexpr int kResultsBetweenAds = 3;

void PlayOnce(std::string_view clip) {
    foundation::SoundManager::Instance()->PlayAudio(clip, false, 1);
}

void SetText(const engine::core::Ref<engine::ui::Text>& widget, std::string text) {
    if (engine::ui::Text* target = widget.get()) target->setText(std::move(text));
}

void SetShown(const engine::core::Ref<engine::ui::Text>& widget, bool shown) {
    if (engine::ui::Text* target = widget.get()) target->sceneObject().setActive(shown);
}

void SetButtonShown(const engine::core::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* target = button.get()) target->sceneObject().setActive(shown);
}

// Starts the sequence entry at `index`; false, with one error line, when there is none or its level
// could not start.
bool StartSequenceLevel(int index) {
    core::LevelManager* levels = core::LevelManager::Instance();
    // The sign is tested before the cast, because a negative int would turn into a huge size_t. In
    // a sequence of 10 entries, index 9 is the last that starts.
    if (index < 0 || static_cast<std::size_t>(index) >= levels->levelSequence.size()) {
        engine::log::error("ResultUI: no level at index " + std::to_string(index) + " of the sequence");
        return false;
    }
    levels->StartLevel(index, levels->levelSequence[static_cast<std::size_t>(index)]);
    // The outcome is read back from the level manager: no current level after StartLevel means it
    // did not start.
    return levels->LevelBase() != nullptr;
}

}  // namespace

void ResultUI::Show(core::LevelBase* lb) {
    if (!lb) {
        engine::log::error("ResultUI.Show has no level to report");
        return;
    }
    // Runs after the null check, so a call without a level uses up no step of the ad countdown.
    // Egg attempts, losses and wins all count.
    ShowInter();
    // Hitting the target exactly wins: with a target of 20, a score of 20 wins and 19 loses.
    const bool won = lb->score >= lb->targetScore;
    engine::log::plain(foundation::FormatText("targetS:{0} score:{1}  result:{2}", lb->targetScore, lb->score,
                                              won ? "True" : "False"));
    BasePanelUI::Show();
    core::GameCtrl::Instance()->gameState = core::GameState::ResultUI;

    core::LevelManager* levels = core::LevelManager::Instance();
    const foundation::Localization* texts = foundation::Localization::Instance();
    const std::string levelName = std::to_string(levels->curLevel);
    if (lb->levelType == core::LevelType::LevelEggs) {
        // Outside the sequence: every attempt counts as done, and nothing is unlocked or stored.
        SetButtonShown(nextBtn, false);
        SetText(resultTipText, texts->GetFormatString("eggs_result", lb->score));
        SetText(scoreLineText, "");
        SetShown(newBestText, false);
        SetShown(shortfallText, false);
        if (CelebrationBurst* stars = burst.get()) stars->Play();
        PlayOnce(core::UConst::Sound_Win);
        SetText(resultText, texts->GetString("result_complete"));
        platform::Analytics::Instance()->LevelFinished(levelName);
        return;
    }
    if (!won) {
        // Hidden after a loss even when an earlier win had already unlocked the next level.
        SetButtonShown(nextBtn, false);
        PlayOnce(core::UConst::Sound_Lose);
        SetText(resultText, texts->GetString("result_timeup"));
        SetText(resultTipText, GetRandomLoseTip());
        SetText(scoreLineText, texts->GetFormatString("result_score_target", lb->score, lb->targetScore));
        SetShown(newBestText, false);
        SetText(shortfallText, texts->GetFormatString("result_short_by", lb->targetScore - lb->score));
        SetShown(shortfallText, true);
        platform::Analytics::Instance()->LevelFailed(levelName);
        return;
    }
    const int next = levels->curLevel + 1;
    // The last entry has nothing after it: with 10 entries and curLevel 9, next is 10 and the
    // button stays hidden. This is the same bound StartSequenceLevel checks.
    SetButtonShown(nextBtn, static_cast<std::size_t>(next) < levels->levelSequence.size());
    const bool unlocked = levels->UpdateMaxLevel(next);
    SetText(resultTipText, texts->GetFormatString(unlocked ? "win_new" : "win", lb->score, GetRandomWinTp()));
    // Must be read before UpdateLevelScore, or the new score would be compared with itself. With a
    // best of 10 and a score of 15, the line shows 15 and the new-best text appears; an equal
    // score of 10 does not count as a new best.
    const int bestBefore = levels->GetLevelScore(lb->levelType);
    levels->UpdateLevelScore(lb->levelType, lb->score);
    SetText(scoreLineText, texts->GetFormatString("result_best", std::max(bestBefore, lb->score)));
    SetShown(newBestText, lb->score > bestBefore);
    SetShown(shortfallText, false);
    if (engine::ui::Text* newBest = newBestText.get()) newBest->setText(texts->GetString("result_new_best"));
    if (CelebrationBurst* stars = burst.get()) stars->Play();
    PlayOnce(core::UConst::Sound_Win);
    SetText(resultText, texts->GetString("result_complete"));
    platform::Analytics::Instance()->LevelFinished(levelName);
}

void ResultUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(mainBtn, &ResultUI::MainBtnPress);
    BindClick(replayBtn, &ResultUI::ReplayBtnPress);
    BindClick(nextBtn, &ResultUI::NextBtnPress);
}

void ResultUI::MainBtnPress() {
    PlayOnce(core::UConst::Sound_btn1);
    if (MainUI* menu = UICtrl::Instance()->mainUI.get()) menu->Show();
    Hide();
}

void ResultUI::ReplayBtnPress() {
    PlayOnce(core::UConst::Sound_btn1);
    core::LevelManager* levels = core::LevelManager::Instance();
    const core::LevelBase* last = levels->LevelBase();
    // The finished level is still the current one here, and its type decides the way back in. The
    // egg level has no index in the sequence, so it needs its own start; without a current level
    // the sequence entry at curLevel is tried.
    const bool started = last && last->levelType == core::LevelType::LevelEggs
                             ? StartEggLevel()
                             : StartSequenceLevel(levels->curLevel);
    // A level that could not start leaves the result up rather than an empty screen.
    if (started) Hide();
}

void ResultUI::NextBtnPress() {
    PlayOnce(core::UConst::Sound_btn1);
    if (StartSequenceLevel(core::LevelManager::Instance()->curLevel + 1)) Hide();
}

void ResultUI::ShowInter() {
    // Starts at 2, so the first two screens only count down and the third finds 0 and makes the
    // request.
    if (showAdsCD > 0) {
        --showAdsCD;
        return;
    }
    showAdsCD = kResultsBetweenAds;
    ads::SDKManager::Instance()->ShowInterAd();
}

std::string ResultUI::GetRandomWinTp() {
    const int n = engine()->random().range(1, kTipCount + 1);
    return foundation::Localization::Instance()->GetString(foundation::FormatText("win_title{0}", n));
}

std::string ResultUI::GetRandomLoseTip() {
    const int n = engine()->random().range(1, kTipCount + 1);
    return foundation::Localization::Instance()->GetString(foundation::FormatText("lose_tip{0}", n));
}

void ResultUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<ResultUI>("ResultUI");
    describePanelFields<ResultUI>(builder);
    // These strings are the names scene data uses for the fields and button methods, so renaming
    // one here means changing the scene data as well.
    builder.field("resultText", &ResultUI::resultText)
        .field("resultTipText", &ResultUI::resultTipText)
        .field("mainBtn", &ResultUI::mainBtn)
        .field("replayBtn", &ResultUI::replayBtn)
        .field("nextBtn", &ResultUI::nextBtn)
        .field("scoreLineText", &ResultUI::scoreLineText)
        .field("newBestText", &ResultUI::newBestText)
        .field("shortfallText", &ResultUI::shortfallText)
        .field("burst", &ResultUI::burst)
        .method("MainBtnPress", &ResultUI::MainBtnPress)
        .method("ReplayBtnPress", &ResultUI::ReplayBtnPress)
        .method("NextBtnPress", &ResultUI::NextBtnPress);
}

}  // namespace game::ui
