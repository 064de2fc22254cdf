/*
 * Drives the flash from a countdown: Play arms left_ and shows the first look, everyFrame turns
 * the time left into a progress from 0 to 1, and show maps that to scale and alpha. Hiding means a
 * scale of 0; the object itself stays active.
 */
#include "src/levels/picture_flash.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace game::levels {

void PictureFlash::beforeFirstFrame() {
    // A Play made before the first frame has already armed left_, and hiding the picture here
    // would blank its start.
    if (left_ <= 0) show(1);
}

void PictureFlash::Play() {
    left_ = seconds;
    show(0);
}

void PictureFlash::everyFrame() {
    if (left_ <= 0) return;
    left_ -= engine()->clock().deltaTime();
    // With the defaults and 0.1 s left, progress is 0.75, which gives a scale of 1.2 and an alpha
    // of 0.5.
    show(seconds > 0 && left_ > 0 ? 1 - left_ / seconds : 1);
}

void PictureFlash::show(double progress) {
    engine::ui::Image* image = picture.get();
    if (!image) return;
    engine::core::SceneObject& object = image->sceneObject();
    const float scale = progress >= 1 ? 0 : fromScale + (toScale - fromScale) * static_cast<float>(progress);
    object.setLocalScale({scale, scale, 1});
    engine::core::Colour colour = image->colour();
    // Fully there for the first half, then fading.
    colour.a = progress < 0.5 ? 1 : static_cast<float>(2 * (1 - progress));
    image->setColour(colour);
}

void PictureFlash::describe(engine::core::ComponentTypes& types) {
    types.add<PictureFlash>("PictureFlash")
        .field("picture", &PictureFlash::picture)
        .field("fromScale", &PictureFlash::fromScale)
        .field("toScale", &PictureFlash::toScale)
        .field("seconds", &PictureFlash::seconds);
}

}  // namespace game::levels
