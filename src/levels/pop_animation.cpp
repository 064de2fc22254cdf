/*
 * Keeps a countdown that start arms and step uses up, sampling the half sine at the elapsed share
 * of the length.
 */
#include "src/levels/pop_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::levels {

void PopAnimation::start(double seconds, float height) {
    length_ = seconds;
    left_ = seconds;
    height_ = height;
}

float PopAnimation::step(double delta) {
    left_ = std::max(0.0, left_ - delta);
    if (left_ <= 0 || length_ <= 0) return 1;
    const double progress = 1 - left_ / length_;
    // Halfway through, the sine is 1, so a height of 0.6 peaks at 1.6.
    return 1 + height_ * static_cast<float>(std::sin(std::numbers::pi * progress));
}

}  // namespace game::levels
