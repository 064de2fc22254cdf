/*
 * Shows a time text and fades it in and out with one alpha tween: Show plays the tween forward and
 * Hide plays it backward. The scene references are fetched on use and skipped when unset, so a
 * display without a background still shows its time.
 */
#include "src/ui/time_and_progress.h"

#include "engine/core/component_types.h"
#include "src/ui/level_time_text.h"
#include "src/ui/time_background_flash.h"

namespace game::ui {

void TimeAndProgress::UpdateTime(float time) {
    if (engine::ui::Text* text = timeText.get()) text->setText(LevelTimeText(time));
}

void TimeAndProgress::Show(float time) {
    if (engine::tween::AlphaTween* fade = tweenAlpha.get()) fade->playForward();
    // The text is set in the same call that starts the fade, so the display does not fade in on
    // the time of its last showing.
    UpdateTime(time);
}

void TimeAndProgress::Hide() {
    if (engine::tween::AlphaTween* fade = tweenAlpha.get()) fade->playBackward();
}

void TimeAndProgress::ShowReduceTime() {
    if (engine::ui::Image* background = timeBg.get()) FlashTimeBackground(*background);
}

void TimeAndProgress::describe(engine::core::ComponentTypes& types) {
    types.add<TimeAndProgress>("TimeAndProgress")
        .field("timeBg", &TimeAndProgress::timeBg)
        .field("timeText", &TimeAndProgress::timeText)
        .field("tweenAlpha", &TimeAndProgress::tweenAlpha);
}

}  // namespace game::ui
