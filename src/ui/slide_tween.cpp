/*
 * Passes the authored values to the base position tween on the first enable only, so an end point
 * set by code afterwards survives disabling and enabling again.
 */
#include "src/ui/slide_tween.h"

#include "engine/core/component_types.h"

namespace game::ui {

void SlideTween::onEnabled() {
    if (authoredTaken_) return;
    authoredTaken_ = true;
    setFrom(fromPosition);
    setTo(toPosition);
    setDuration(seconds);
}

void SlideTween::describe(engine::core::ComponentTypes& types) {
    types.add<SlideTween>("SlideTween")
        .field("fromPosition", &SlideTween::fromPosition)
        .field("toPosition", &SlideTween::toPosition)
        .field("seconds", &SlideTween::seconds);
}

}  // namespace game::ui
