#pragma once
// A tween: a component that animates one value of its scene object from a start value to an end
// value over a duration, shaped by an ease curve. Tweens advance in the animation phase of each frame
// (engine/core/engine.h) by the frame's scaled delta time, starting with the first frame after the
// one in which they were played; several tweens may run on one object at once.
//
// Rules:
//   - Playing puts the value at once where the run starts (the start value forward, the end value
//     backward), also when a delay is set; the delay then holds it there before the run begins.
//   - A tween of loop style once lands exactly on its end value on its last step (the start value
//     when playing backward, or with the punch curve) and raises its finished event once, in that
//     same frame.
//   - Loop and ping-pong tweens never finish and never raise their finished event; they run until
//     they are disabled, reset or destroyed.
//   - A disabled tween (or one on an inactive object) does not advance; the value stays where it is
//     and the run carries on from there when it is enabled again.
//   - The finished event belongs to the tween and goes with it, so destroying the tween or its object
//     leaves no callback behind.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_style.h"
#include "engine/tween/tween_event.h"

namespace engine::tween {

class Tween : public core::Component {
public:
    Tween() = default;

    EaseType ease() const { return ease_; }
    void setEase(EaseType type) { ease_ = type; }
    LoopStyle loopStyle() const { return loopStyle_; }
    void setLoopStyle(LoopStyle style) { loopStyle_ = style; }
    double duration() const { return duration_; }
    // Zero or less: a once tween finishes on its first step.
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    double delay() const { return delay_; }
    void setDelay(double seconds) { delay_ = seconds > 0 ? seconds : 0; }

    // Start a new run from the beginning (a running tween starts over).
    void playForward() { play(false); }
    void playBackward() { play(true); }
    // Stops the run and puts the value back at the start value, without a finished event.
    void resetToStart();
    bool isPlaying() const { return playing_; }
    bool isBackward() const { return backward_; }

    TweenEvent& finished() { return *finished_; }
    // Replaces the finished event (null: a new empty one); listeners of the old event are let go.
    void setFinished(std::shared_ptr<TweenEvent> event);

protected:
    // Puts the animated value `fraction` of the way from the start value to the end value: exactly
    // the start value at 0 and exactly the end value at 1.
    virtual void apply(float fraction) = 0;

    void onCreated() final;

private:
    friend class TweenService;

    EaseType ease_ = EaseType::None;
    LoopStyle loopStyle_ = LoopStyle::Once;
    double duration_ = 1;
    double delay_ = 0;
    double elapsed_ = 0;  // since the run was played, the delay included
    bool playing_ = false;
    bool backward_ = false;
    uint64_t playFrame_ = 0;
    std::shared_ptr<TweenEvent> finished_ = std::make_shared<TweenEvent>();

    void play(bool backward);
    // `progress` is the linear progress of the run, 0 to 1, before direction and ease.
    void applyProgress(double progress);
    void advance(double delta, uint64_t frame);
};

}  // namespace engine::tween
