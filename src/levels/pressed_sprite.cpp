/*
 * Polls the button after the frame's updates and acts only when its held state differs from
 * pressed_, so picture and caption change once per press and once per release.
 */
#include "src/levels/pressed_sprite.h"

#include "engine/core/component_types.h"

namespace game::levels {

void PressedSprite::afterFrameUpdates() {
    const engine::ui::Button* held = button.get();
    engine::ui::Image* face = image.get();
    if (!held || !face || held->isPressed() == pressed_) return;
    pressed_ = held->isPressed();
    // The normal picture is read at every press, so one that was changed between presses is the
    // one that returns on release.
    if (pressed_) normalSprite_ = face->sprite();
    face->setSprite(pressed_ ? pressedSprite : normalSprite_);
    if (engine::ui::RectTransform* label = caption.get()) {
        const engine::core::Vec2 at = label->anchoredPosition();
        // The caption moves relative to where it stands: an offset of -4 takes 10 to 6 and the
        // release takes 6 back to 10. captionOffset must therefore stay the same during a press.
        const float sign = pressed_ ? 1.0f : -1.0f;
        label->setAnchoredPosition({at.x + sign * captionOffset.x, at.y + sign * captionOffset.y});
    }
}

void PressedSprite::describe(engine::core::ComponentTypes& types) {
    types.add<PressedSprite>("PressedSprite")
        .field("button", &PressedSprite::button)
        .field("image", &PressedSprite::image)
        .field("pressedSprite", &PressedSprite::pressedSprite)
        .field("caption", &PressedSprite::caption)
        .field("captionOffset", &PressedSprite::captionOffset);
}

}  // namespace game::levels
