/*
 * Plays a fading sideways oscillation on the object's own RectTransform. Play stores the resting
 * position and arms left_, everyFrame places the rectangle relative to that position, and running
 * out or being disabled puts it back. Offsets are always taken from rest_, so they do not add up
 * over the frames.
 */
#include "src/levels/wrong_tap_shake.h"

#include <cmath>
#include <numbers>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game::levels {

namespace {

constexpr double kSwings = 3;

}  // namespace

void WrongTapShake::Play() {
    auto* rect = sceneObject().getComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // A tap during a shake restarts the time but keeps rest_, since the rectangle is displaced at
    // that moment.
    if (left_ <= 0) rest_ = rect->anchoredPosition();
    left_ = seconds;
}

void WrongTapShake::everyFrame() {
    if (left_ <= 0) return;
    left_ -= engine()->clock().deltaTime();
    if (left_ <= 0 || seconds <= 0) {
        left_ = 0;
        moveBy(0);
        return;
    }
    const double progress = 1 - left_ / seconds;
    // The swing shrinks linearly to nothing: the first peak, at progress 1/12, reaches about 12.8
    // of the default 14.
    moveBy(amplitude *
           static_cast<float>((1 - progress) * std::sin(2 * std::numbers::pi * kSwings * progress)));
}

void WrongTapShake::onDisabled() {
    // rest_ means something only during a shake; moving back without one would use an old or zero
    // position.
    if (left_ <= 0) return;
    left_ = 0;
    moveBy(0);
}

void WrongTapShake::moveBy(float x) {
    if (auto* rect = sceneObject().getComponent<engine::ui::RectTransform>())
        rect->setAnchoredPosition({rest_.x + x, rest_.y});
}

void WrongTapShake::describe(engine::core::ComponentTypes& types) {
    types.add<WrongTapShake>("WrongTapShake")
        .field("amplitude", &WrongTapShake::amplitude)
        .field("seconds", &WrongTapShake::seconds);
}

}  // namespace game::levels
