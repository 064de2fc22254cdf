/*
 * Runs one timed attempt at a mini-game from start to result screen, and keeps best scores and the
 * highest unlocked index in memory and in the settings store. StartLevel readies the chosen level
 * and fills the clock, UpdateLevelTime counts it down by rescheduling itself, and at 0 it starts
 * GameOver, which hands levelBase to the result screen. The kSequence table feeds both the order
 * of play and the target scores. InitLevelSequence has to run before InitLevelScore, which loads
 * scores for the types found in levelSequence.
 */
#include "src/core/level_manager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/storage/storage_service.h"
#include "src/ads/sdk_manager.h"
#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/main.h"
#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"
#include "src/platform/analytics.h"
#include "src/ui/hud_text.h"
#include "src/ui/play_ui.h"
#include "src/ui/result_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::core {

namespace {

struct SequenceEntry {
    LevelType type;
    int targetScore;
};

// The order of play and what each level takes to win. LevelEggs stands outside the sequence.
constexpr std::array<SequenceEntry, 10> kSequence{{
    {LevelType::LevelClickOnTheButton, 300},
    {LevelType::LevelBlewBalloon, 10},
    {LevelType::Level4Boxs, 200},
    {LevelType::LevelNumber, 125},
    {LevelType::LevelClock, 12},
    {LevelType::LevelFastNumber, 80},
    {LevelType::LevelSameColor, 5},
    {LevelType::LevelSmall2Big, 28},
    {LevelType::LevelGun, 1600},
    {LevelType::LevelBig2Small, 28},
}};

// The same step in two types: what comes off the clock and how long to wait for the next step.
// Steps come once per frame, so the clock does not follow real time: 60 takes about 6000 steps,
// roughly 200 seconds at 30 frames per second.
constexpr float kStep = 0.01f;
constexpr double kStepSeconds = 0.01;

// Falls back on the current engine when the component has none of its own. One of the two must
// exist, as the result is dereferenced unchecked.
engine::storage::SettingsStore& Settings(engine::core::Component& owner) {
    engine::core::Engine* engine = owner.engine() ? owner.engine() : engine::core::Engine::current();
    return engine->service<engine::storage::StorageService>().settings();
}

ui::PlayUI* PlayScreen() {
    return ui::UICtrl::Instance()->playUI.get();
}

}  // namespace

// Gives an empty reference for a value outside the enumeration, and the slot may itself be empty
// if the scene did not wire it, so callers test the result before use.
engine::core::Ref<core::LevelBase> LevelManager::LevelOfType(LevelType lt) const {
    switch (lt) {
        case LevelType::LevelClickOnTheButton:
            return levelClickOnTheButton;
        case LevelType::LevelBlewBalloon:
            return levelBlewBalloon;
        case LevelType::LevelEggs:
            return levelEggs;
        case LevelType::Level4Boxs:
            return level4Boxs;
        case LevelType::LevelNumber:
            return levelNumber;
        case LevelType::LevelClock:
            return levelClock;
        case LevelType::LevelFastNumber:
            return levelFastNumber;
        case LevelType::LevelSameColor:
            return levelSameColor;
        case LevelType::LevelSmall2Big:
            return levelSmall2Big;
        case LevelType::LevelGun:
            return levelGun;
        case LevelType::LevelBig2Small:
            return levelBig2Small;
    }
    return {};
}

void LevelManager::InitLevelSequence() {
    levelSequence.clear();
    for (const SequenceEntry& entry : kSequence) levelSequence.push_back(entry.type);
}

void LevelManager::InitLevelTargetScore() {
    for (const SequenceEntry& entry : kSequence) {
        // An unwired level costs one error line and the loop goes on, so the remaining levels
        // still get their targets.
        if (core::LevelBase* level = LevelOfType(entry.type).get())
            level->targetScore = entry.targetScore;
        else
            engine::log::error("LevelManager has no level object for " + enumName(entry.type));
    }
}

void LevelManager::InitMaxLevel() {
    maxOpenLevel = Settings(*this).getInt(UConst::Key_MaxLevel, 0);
}

bool LevelManager::UpdateMaxLevel(int id) {
    if (maxOpenLevel >= id) return false;
    maxOpenLevel = id;
    Settings(*this).setInt(UConst::Key_MaxLevel, id);
    return true;
}

bool LevelManager::IsLevelOpen(int) const {
    return true;
}

void LevelManager::InitLevelScore() {
    scoreDic.clear();
    const auto& settings = Settings(*this);
    for (LevelType type : levelSequence) {
        const std::string name = enumName(type);
        scoreDic[name] = settings.getInt(name, 0);
    }
}

void LevelManager::UpdateLevelScore(LevelType lt, int score) {
    const std::string name = enumName(lt);
    // An equal score is not written again, and a first score of 0 is not stored either, since a
    // level without an entry already counts as 0.
    if (GetLevelScore(lt) >= score) return;
    scoreDic[name] = score;
    Settings(*this).setInt(name, score);
}

int LevelManager::GetLevelScore(LevelType lt) const {
    const auto it = scoreDic.find(enumName(lt));
    return it == scoreDic.end() ? 0 : it->second;
}

void LevelManager::StartLevel(int _id, LevelType _lt) {
    LoadAds();
    // Comes before levelBase is replaced, while the old level can still be reached. On a retry
    // this is the same object, which is switched on again further down.
    if (core::LevelBase* previous = levelBase.get()) previous->sceneObject().setActive(false);
    // A step still pending from an attempt left in this same frame must not drive the new clock.
    cancelDelayedCalls();
    isPlaying = false;
    const auto value = static_cast<int>(_lt);
    // A value outside 0 to 10 leaves levelBase as it was. One inside the range replaces it even
    // when the slot is empty, and the check below then stops the start.
    if (value >= 0 && value < kLevelTypeCount) levelBase = LevelOfType(_lt);
    core::LevelBase* level = levelBase.get();
    if (!level) {
        engine::log::error("LevelManager cannot start " + enumName(_lt) + ": no level object");
        return;
    }
    level->levelType = _lt;
    level->ResetLevel();
    level->StartLevel();
    level->sceneObject().setActive(true);
    curLevel = _id;
    // Fills the clock without scheduling a step, so the time shown stands still until the level
    // calls UpdateLevelTime.
    curLevelTime = levelTime;
    // Set after ResetLevel and StartLevel, so a score either of them leaves behind does not carry
    // into the attempt.
    level->score = 0;
    if (ui::PlayUI* play = PlayScreen()) {
        play->Show();
        play->UpdateTime(curLevelTime);
    }
    platform::Analytics::Instance()->LevelStarted(std::to_string(curLevel));
}

void LevelManager::UpdateLevelTime() {
    // Returning without rescheduling is what ends the countdown, both when the player leaves the
    // play screen and after GameOver has changed the state.
    if (GameCtrl::Instance()->gameState != GameState::PlayUI) return;
    if (!isPlaying) isPlaying = true;
    // Clamping yields exactly 0, which makes the float comparison below reliable: 0.005 left
    // becomes 0, not -0.005.
    curLevelTime = std::max(curLevelTime - kStep, 0.0f);
    // GameOver runs up to its first wait inside this call and sets gameState to ResultUI. The step
    // scheduled below therefore stops at the state check, and the sequence starts once per
    // attempt.
    if (curLevelTime == 0) startTask(GameOver());
    if (ui::PlayUI* play = PlayScreen()) play->UpdateTime(curLevelTime);
    callAfter(kStepSeconds, &LevelManager::UpdateLevelTime);
}

void LevelManager::ReduceSec(int sec, engine::core::Vec3 pos) {
    if (ui::HUDText* hud = ui::UICtrl::Instance()->hudText.get()) hud->ShowReduceSec(sec, pos);
    if (ui::PlayUI* play = PlayScreen()) play->ShowReduceTime();
    // With 3 left and a penalty of 5 the clock holds -2; the next step raises it to 0 and ends the
    // attempt. The displayed time is also refreshed only by that step.
    curLevelTime -= static_cast<float>(sec);
}

void LevelManager::ShowAds() {
    ads::SDKManager::Instance()->ShowInterAd();
}

void LevelManager::LoadAds() {
    ads::SDKManager::Instance()->LoadInterAd();
}

engine::time::Task LevelManager::GameOver() {
    foundation::SoundManager::Instance()->PlayAudio(std::string(UConst::Sound_Timeup), false, 1);
    if (ui::PlayUI* play = PlayScreen()) play->ShowTimeUp();
    // Must stay ahead of the first wait: a later change would let further countdown steps find the
    // clock at 0 and start this sequence again.
    GameCtrl::Instance()->gameState = GameState::ResultUI;
    UpdateMaxLevel(curLevel);
    // lastShowAdLevel counts attempts down to the next ad. From its initial 2, three attempts
    // bring it to -1 and the fourth shows one. A reset to 1 then gives an ad on every third
    // attempt, a reset to 3 on every fifth. Level 0 only counts down and shows none.
    if (curLevel >= 1 && lastShowAdLevel < 0) {
        const EChannelType channel = Main::Instance()->channelType;
        const bool appStore = channel == EChannelType::GooglePlay || channel == EChannelType::AppleStore;
        lastShowAdLevel = appStore ? 1 : 3;
        engine::log::plain("展示广告哟");
        co_await engine::time::WaitSeconds{0.5};
        ShowAds();
    } else {
        --lastShowAdLevel;
    }
    co_await engine::time::WaitSeconds{0.6};
    // Looked up again after the waits, so no screen pointer is held while the task is suspended.
    if (ui::PlayUI* play = PlayScreen()) {
        play->HideTimeUp();
        play->Hide();
    }
    if (ui::ResultUI* result = ui::UICtrl::Instance()->resultUI.get())
        result->Show(levelBase.get());
    else
        engine::log::error("LevelManager has no result screen to show");
}

void LevelManager::describe(engine::core::ComponentTypes& types) {
    // The strings are the names scene data uses, so renaming one cuts off the values authored
    // under it. Run-time state such as levelBase and curLevelTime is not registered.
    types.add<LevelManager>("LevelManager")
        .field("levelTime", &LevelManager::levelTime)
        .field("ldt", &LevelManager::ldt)
        .field("levelClickOnTheButton", &LevelManager::levelClickOnTheButton)
        .field("levelBlewBalloon", &LevelManager::levelBlewBalloon)
        .field("levelEggs", &LevelManager::levelEggs)
        .field("level4Boxs", &LevelManager::level4Boxs)
        .field("levelClock", &LevelManager::levelClock)
        .field("levelNumber", &LevelManager::levelNumber)
        .field("levelFastNumber", &LevelManager::levelFastNumber)
        .field("levelSameColor", &LevelManager::levelSameColor)
        .field("levelSmall2Big", &LevelManager::levelSmall2Big)
        .field("levelGun", &LevelManager::levelGun)
        .field("levelBig2Small", &LevelManager::levelBig2Small);
}

}  // namespace game::core
