#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween_service.h"

namespace engine::tween {
namespace {
// Frame deltas are differences of k / 30 s; their sum may fall a hair short of a duration that is a
// whole number of frames, and that hair must not cost a further frame.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void Tween::onCreated() {
    if (core::Engine* e = engine()) e->service<TweenService>().add(*this);
}

void Tween::setFinished(std::shared_ptr<TweenEvent> event) {
    finished_ = event ? std::move(event) : std::make_shared<TweenEvent>();
}

void Tween::play(bool backward) {
    backward_ = backward;
    playing_ = true;
    elapsed_ = 0;
    core::Engine* e = engine();
    playFrame_ = e ? e->clock().frameCount() : 0;
    applyProgress(0);
}

void Tween::resetToStart() {
    playing_ = false;
    elapsed_ = 0;
    apply(0);
}

void Tween::applyProgress(double progress) {
    const float t = static_cast<float>(backward_ ? 1 - progress : progress);
    apply(easeFraction(ease_, t));
}

void Tween::advance(double delta, uint64_t frame) {
    if (!playing_ || frame == playFrame_) return;
    elapsed_ += delta;
    const double active = elapsed_ - delay_;
    if (active < -kTimeSlack) return;
    if (loopStyle_ == LoopStyle::Once) {
        if (active < duration_ - kTimeSlack) {
            applyProgress(std::max(active, 0.0) / duration_);
            return;
        }
        playing_ = false;
        applyProgress(1);
        // Listeners may replace the event or destroy this tween; the copy keeps the event alive.
        std::shared_ptr<TweenEvent> event = finished_;
        event->raise();
        return;
    }
    if (duration_ <= 0) {
        applyProgress(1);
        return;
    }
    const double cycles = std::floor((active + kTimeSlack) / duration_);
    const double within = active - cycles * duration_;
    const double progress = within < kTimeSlack ? 0 : std::min(within / duration_, 1.0);
    const bool returning = loopStyle_ == LoopStyle::PingPong && std::fmod(cycles, 2.0) == 1.0;
    applyProgress(returning ? 1 - progress : progress);
}

}  // namespace engine::tween
