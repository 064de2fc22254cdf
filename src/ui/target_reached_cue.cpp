/*
 * Watches the running level's score after each frame's updates and pops a line in when the target
 * is reached. watch takes the starting values for an attempt, cued_ stops a repeat within it, and
 * shownLeft_ counts down the display time.
 */
#include "src/ui/target_reached_cue.h"

#include <algorithm>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

namespace {

constexpr double kPopSeconds = 0.35;
constexpr float kPopHeight = 0.3f;

}  // namespace

void TargetReachedCue::onEnabled() {
    if (engine::ui::Text* text = line.get())
        text->setText(foundation::Localization::Instance()->GetString("target_reached"));
    hideLine();
    watch(core::LevelManager::Instance()->LevelBase());
}

void TargetReachedCue::hideLine() {
    shownLeft_ = 0;
    pop_ = {};
    // The line is hidden by a zero scale, so its object stays active.
    if (engine::ui::Text* text = line.get()) text->sceneObject().setLocalScale({0, 0, 0});
}

void TargetReachedCue::watch(core::LevelBase* level) {
    watched_ = level;
    lastScore_ = level ? level->score : 0;
    // A level already at its target when watching begins counts as cued, so the line does not
    // appear for it.
    cued_ = level && level->targetScore > 0 && level->score >= level->targetScore;
}

void TargetReachedCue::afterFrameUpdates() {
    core::LevelManager* levels = core::LevelManager::Instance();
    core::LevelBase* level = levels->LevelBase();
    // A falling score is taken as a restart on the same level object: 12 in the last frame and 0
    // now begins a new watch, with the cue ready again.
    if (level != watched_.get() || (level && level->score < lastScore_)) {
        hideLine();
        watch(level);
    }
    if (!level) return;
    lastScore_ = level->score;
    // The egg level has no target: nothing to reach there.
    if (!cued_ && levels->isPlaying && level->targetScore > 0 && level->score >= level->targetScore) {
        cued_ = true;
        shownLeft_ = showSeconds;
        pop_.start(kPopSeconds, kPopHeight);
        foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_star, false, 1);
    }
    if (shownLeft_ <= 0) return;
    const double delta = engine()->clock().deltaTime();
    // Counted down before the widget is tested, so shown() ends on time even without a text.
    shownLeft_ -= delta;
    engine::ui::Text* text = line.get();
    if (!text) return;
    if (shownLeft_ <= 0) {
        hideLine();
        return;
    }
    // The pop takes the first 0.35 s; for the rest of the display time the scale is a steady 1.
    const float scale = pop_.running() ? pop_.step(delta) : 1;
    text->sceneObject().setLocalScale({scale, scale, 1});
}

void TargetReachedCue::describe(engine::core::ComponentTypes& types) {
    types.add<TargetReachedCue>("TargetReachedCue")
        .field("line", &TargetReachedCue::line)
        .field("showSeconds", &TargetReachedCue::showSeconds);
}

}  // namespace game::ui
