/*
 * Holds references to the tweens that go null with them and, from a hook on the animation phase,
 * moves the enabled ones on by the frame's delta time.
 */
#include "engine/tween/tween_service.h"

#include <algorithm>

#include "engine/tween/tween.h"

namespace engine::tween {

TweenService::TweenService(core::Engine& engine)
    : engine_(engine), hookId_(engine.addPhaseHook(core::FramePhase::Animation, [this] { advanceAll(); })) {}

TweenService::~TweenService() {
    // The hook captures this, so it must not outlive the service.
    engine_.removePhaseHook(hookId_);
}

void TweenService::add(Tween& tween) {
    tweens_.emplace_back(&tween);
}

size_t TweenService::liveTweenCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return bool(t); }));
}

void TweenService::advanceAll() {
    const double delta = engine_.clock().deltaTime();
    const uint64_t frame = engine_.clock().frameCount();
    // Finished listeners may add tweens (the vector may grow) or destroy them (their Ref goes null).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween && tween->isActiveAndEnabled()) tween->advance(delta, frame);
    }
    // Dead entries are dropped only after the loop, so indices stay put while listeners destroy
    // tweens.
    std::erase_if(tweens_, [](const core::Ref<Tween>& t) { return !t; });
}

}  // namespace engine::tween
