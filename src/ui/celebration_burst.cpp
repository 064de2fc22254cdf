/*
 * Play() sets the time left, everyFrame() counts it down, and place() turns the progress from 0 to
 * 1 into each piece's position, scale and alpha. Progress 1 is also the resting state, with scale
 * and alpha both 0. Enabling the object restores that state unless a burst still has time left,
 * which then carries on.
 */
#include "src/ui/celebration_burst.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

void CelebrationBurst::onEnabled() {
    if (left_ <= 0) place(1);
}

void CelebrationBurst::Play() {
    left_ = seconds;
    place(0);
}

void CelebrationBurst::everyFrame() {
    if (left_ <= 0) return;
    left_ -= engine()->clock().deltaTime();
    // With 0.8 seconds and 0.2 left, progress is 0.75 and the eased distance 0.9375 of the radius.
    // The last step passes exactly 1.
    place(seconds > 0 && left_ > 0 ? 1 - left_ / seconds : 1);
}

// Out fast, then slowing; the pieces swell early and shrink and fade as they land.
void CelebrationBurst::place(double progress) {
    const std::size_t count = pieces.size();
    const double eased = 1 - (1 - progress) * (1 - progress);
    // The square root moves the peak to progress 0.25, where the sine is 1.
    const float scale =
        progress >= 1 ? 0 : static_cast<float>(std::sin(std::numbers::pi * std::sqrt(progress)));
    for (std::size_t i = 0; i < count; ++i) {
        engine::ui::Image* piece = pieces[i].get();
        if (!piece) continue;
        // A missing piece still counts, so it leaves a gap in the circle.
        const double angle =
            std::numbers::pi / 2 + 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
        const float distance = radius * static_cast<float>(eased);
        engine::core::SceneObject& object = piece->sceneObject();
        if (auto* rect = object.getComponent<engine::ui::RectTransform>())
            rect->setAnchoredPosition({distance * static_cast<float>(std::cos(angle)),
                                       distance * static_cast<float>(std::sin(angle))});
        object.setLocalScale({scale, scale, 1});
        engine::core::Colour colour = piece->colour();
        colour.a = static_cast<float>(1 - progress * progress);
        piece->setColour(colour);
    }
}

void CelebrationBurst::describe(engine::core::ComponentTypes& types) {
    types.add<CelebrationBurst>("CelebrationBurst")
        .field("pieces", &CelebrationBurst::pieces)
        .field("radius", &CelebrationBurst::radius)
        .field("seconds", &CelebrationBurst::seconds);
}

}  // namespace game::ui
