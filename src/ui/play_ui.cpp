/*
 * Runs the screen shown during a level: target and level name on entry, the clock as values are
 * passed in, and the time-up overlay. Show clears what an earlier round may have left, cancelling
 * a pending hide before it switches the overlay off. ShowTimeUp and HideTimeUp share timeUpHide_:
 * the second books a delayed hide and the first cancels it, so a new overlay is not switched off
 * by an old call.
 */
#include "src/ui/play_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/tween/scale_tween.h"
#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/foundation/text_format.h"
#include "src/ui/egg_level_entry.h"
#include "src/ui/level_time_text.h"
#include "src/ui/main_ui.h"
#include "src/ui/one_shot_tween.h"
#include "src/ui/time_background_flash.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

namespace {

// Both the overlay's growth in ShowTimeUp and the wait before HideTimeUp switches it off.
constexpr double kTimeUpSeconds = 0.3;

// "Level 3" in the player's language ("第3关"); the English form where the language file has none.
std::string LevelNumberText(const foundation::Localization& texts, int number) {
    // An empty result counts as a missing entry. The number is one-based, so a curLevel of 2
    // arrives as 3 and reads "Level 3". The view passed on points into this local string, which
    // lives until the call is done.
    const std::string format = texts.GetString("play_level");
    return foundation::FormatText(format.empty() ? std::string_view("Level {0}") : std::string_view(format),
                                  number);
}

}  // namespace

void PlayUI::Show() {
    BasePanelUI::Show();
    core::GameCtrl::Instance()->gameState = core::GameState::PlayUI;
    const core::LevelManager* levels = core::LevelManager::Instance();
    const foundation::Localization* texts = foundation::Localization::Instance();
    if (engine::ui::Text* target = targetText.get()) {
        // The level type's name is the key of its target text, and targetScore fills the
        // placeholder. With no current level the text stays as it was.
        if (const core::LevelBase* level = levels->LevelBase())
            target->setText(texts->GetFormatString(core::enumName(level->levelType), level->targetScore));
    }
    // The egg level has no number of its own in the sequence: it is named instead.
    if (engine::ui::Text* number = levelText.get())
        number->setText(levels->curLevel == kEggLevelId ? texts->GetString("level_eggs")
                                                        : LevelNumberText(*texts, levels->curLevel + 1));
    timeUpHide_.cancel();
    if (engine::core::SceneObject* overlay = timeUpRoot.get()) overlay->setActive(false);
    if (engine::ui::Text* overlayText = timeUpText.get())
        overlayText->setText(texts->GetString("play_timeup"));
}

void PlayUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(mainUIBtn, &PlayUI::MainUIBtnPress);
}

void PlayUI::UpdateTime(float time) {
    if (engine::ui::Text* text = timeText.get()) text->setText(LevelTimeText(time));
}

void PlayUI::ShowReduceTime() {
    if (engine::ui::Image* background = timeBg.get()) FlashTimeBackground(*background);
}

void PlayUI::ShowTimeUp() {
    timeUpHide_.cancel();
    engine::ui::RectTransform* grow = timeUpBg.get();
    // Shrunk to nothing before the overlay is switched on, so it does not appear at full size
    // before the tween starts from 0.
    if (grow) grow->sceneObject().setLocalScale({0, 0, 0});
    if (engine::core::SceneObject* overlay = timeUpRoot.get()) overlay->setActive(true);
    // Without timeUpBg the overlay simply appears, with no growth.
    if (!grow) return;
    auto* tween = AddOneShotTween<engine::tween::ScaleTween>(grow->sceneObject(), kTimeUpSeconds);
    tween->setFrom(0);
    tween->setTo(1);
    tween->playForward();
}

void PlayUI::HideTimeUp() {
    // Full size is set at once, whatever point the growth had reached.
    if (engine::ui::RectTransform* grow = timeUpBg.get()) grow->sceneObject().setLocalScale({1, 1, 1});
    // The panel is hidden right after this, and tweens on hidden objects stand still; the panel's own
    // object stays active, so a delayed call of its own measures the 0.3 s instead.
    engine::time::TimerService::Options options;
    // Show and ShowTimeUp cancel the pending call through this handle.
    options.handle = &timeUpHide_;
    options.guard = lifeToken();
    options.owner = this;
    // The callback carries its own Ref to the overlay and checks it when it runs, so an overlay
    // gone by then is skipped.
    engine()->timers().schedule(
        kTimeUpSeconds,
        [overlay = timeUpRoot] {
            if (engine::core::SceneObject* root = overlay.get()) root->setActive(false);
        },
        options);
}

void PlayUI::MainUIBtnPress() {
    // Drops a click outside play before any sound or screen change. It also stops a second click:
    // the menu's Show has changed the state by then.
    if (core::GameCtrl::Instance()->gameState != core::GameState::PlayUI) return;
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn1, false, 1);
    if (MainUI* menu = UICtrl::Instance()->mainUI.get()) menu->Show();
    Hide();
}

// MainUIBtnPress is registered by name here in addition to being bound to its button in BtnEvent.
void PlayUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<PlayUI>("PlayUI");
    describePanelFields<PlayUI>(builder);
    builder.field("mainUIBtn", &PlayUI::mainUIBtn)
        .field("targetText", &PlayUI::targetText)
        .field("levelText", &PlayUI::levelText)
        .field("timeBg", &PlayUI::timeBg)
        .field("timeText", &PlayUI::timeText)
        .field("timeUpRoot", &PlayUI::timeUpRoot)
        .field("timeUpBg", &PlayUI::timeUpBg)
        .field("timeUpText", &PlayUI::timeUpText)
        .method("MainUIBtnPress", &PlayUI::MainUIBtnPress);
}

}  // namespace game::ui
