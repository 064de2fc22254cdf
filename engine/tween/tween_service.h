#pragma once
// Drives every tween of the engine: once per frame, in the animation phase, each live tween that is
// enabled and on an active object advances by the frame's scaled delta time, in the order the tweens
// came alive. Tweens that come alive during this pass wait for the next frame.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine::tween {

class Tween;

class TweenService : public core::EngineService {
public:
    explicit TweenService(core::Engine& engine);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Tweens add themselves when they come alive; destroyed ones drop out by themselves.
    void add(Tween& tween);
    size_t liveTweenCount() const;

private:
    core::Engine& engine_;
    int hookId_;
    std::vector<core::Ref<Tween>> tweens_;

    void advanceAll();
};

}  // namespace engine::tween
