/*
 * Watches the level's score after each frame's updates and starts a timer when it rises. While the
 * timer runs, the row is placed at a shrinking offset to the right of its rest position.
 */
#include "src/levels/conveyor_slide.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "src/core/level_base.h"

namespace game::levels {

void ConveyorSlide::onEnabled() {
    // Starting from the current score keeps points made while this was disabled from setting off a
    // slide.
    if (const core::LevelBase* watched = level.get()) lastScore_ = watched->score;
}

void ConveyorSlide::onDisabled() {
    if (left_ <= 0) return;
    left_ = 0;
    place(0);
}

void ConveyorSlide::afterFrameUpdates() {
    const core::LevelBase* watched = level.get();
    if (!watched) return;
    // Only a rise starts the slide, so a reset to 0 moves nothing. A new point during a slide
    // restarts it at full time.
    if (watched->score > lastScore_) left_ = seconds;
    lastScore_ = watched->score;
    if (left_ <= 0) return;
    left_ -= engine()->clock().deltaTime();
    // With the default 0.12 s and 0.06 s left, share is 0.5 and the offset 86 * 0.25 = 21.5 units.
    // Once time is up it is 0, which puts the row exactly at rest.
    const double share = seconds > 0 && left_ > 0 ? left_ / seconds : 0;
    // Eased out: quick at first, settling softly.
    place(slotStep * static_cast<float>(share * share));
    if (left_ < 0) left_ = 0;
}

void ConveyorSlide::place(float offset) {
    auto* rect = sceneObject().getComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The rest position is read once, before the first move; reading it again mid-slide would make
    // the offsets add up.
    if (!haveRest_) {
        rest_ = rect->anchoredPosition();
        haveRest_ = true;
    }
    rect->setAnchoredPosition({rest_.x + offset, rest_.y});
}

void ConveyorSlide::describe(engine::core::ComponentTypes& types) {
    types.add<ConveyorSlide>("ConveyorSlide")
        .field("level", &ConveyorSlide::level)
        .field("slotStep", &ConveyorSlide::slotStep)
        .field("seconds", &ConveyorSlide::seconds);
}

}  // namespace game::levels
