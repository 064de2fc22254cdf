/*
 * Counts taps and shows the count as localized text. The scene reaches Click through the method
 * name that describe publishes. A tap that finds no play running starts the level clock through
 * LevelManager. Click and ResetLevel both change the score first and then call
 * UpdateClickTimesText, which formats the current value.
 */
#include "src/levels/level_click_on_the_button.h"

#include "engine/core/component_types.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

void LevelClickOnTheButton::beforeFirstFrame() {
    // The caption is set once here and ResetLevel leaves it alone, whereas the counter text is
    // looked up again on each update.
    if (buttonText) buttonText->setText(foundation::Localization::Instance()->GetString("button_click"));
}

void LevelClickOnTheButton::ResetLevel() {
    score = 0;
    UpdateClickTimesText();
}

// Nothing to do: the clock starts in Click, on the first tap.
void LevelClickOnTheButton::StartLevel() {}

void LevelClickOnTheButton::UpdateClickTimesText() {
    if (clickTimesText)
        clickTimesText->setText(
            foundation::Localization::Instance()->GetFormatString("button_click_count", score));
}

void LevelClickOnTheButton::Click() {
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn2, false, 1.0f);
    // Every countdown step schedules the next one: a second call would run a second clock.
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    score += 1;
    UpdateClickTimesText();
}

void LevelClickOnTheButton::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelClickOnTheButton>("LevelClickOnTheButton");
    core::LevelBase::describeLevelFields(builder);
    builder.field("button", &LevelClickOnTheButton::button)
        .field("buttonText", &LevelClickOnTheButton::buttonText)
        .field("clickTimesText", &LevelClickOnTheButton::clickTimesText)
        .method("Click", &LevelClickOnTheButton::Click);
}

}  // namespace game::levels
