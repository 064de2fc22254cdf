/*
 * Paints an image red and has the colour tween on the image's own object, added when there is
 * none, fade it to white.
 */
#include "src/ui/time_background_flash.h"

#include "engine/core/scene_object.h"
#include "engine/tween/colour_tween.h"

namespace game::ui {

void FlashTimeBackground(engine::ui::Image& background) {
    constexpr engine::core::Colour kRed{1, 0, 0, 1};
    constexpr engine::core::Colour kWhite{1, 1, 1, 1};
    constexpr double kSeconds = 0.5;
    // Painted directly, so red is set whether or not the tween has written a value yet.
    background.setColour(kRed);
    auto& object = background.sceneObject();
    auto* tween = object.getComponent<engine::tween::ColourTween>();
    if (!tween) tween = object.addComponent<engine::tween::ColourTween>();
    tween->setDuration(kSeconds);
    tween->setFrom(kRed);
    tween->setTo(kWhite);
    tween->playForward();
}

}  // namespace game::ui
