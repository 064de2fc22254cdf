/*
 * Keeps unscaled and game time, both moving only in beginFrame, so every reading within a frame
 * agrees. Fixed mode computes the time from the frame index, Real mode from the source less its
 * value at construction. Changing the scale or the rate moves a base point, leaving the time
 * already passed untouched.
 */
#include "engine/time/frame_clock.h"

#include <chrono>
#include <thread>

namespace engine::time {
namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameClock::FrameClock(ClockMode mode, double frameRate, Source realSource)
    : mode_(mode), frameRate_(frameRate > 0 ? frameRate : 30.0), source_(std::move(realSource)) {
    if (!source_) source_ = steadySeconds;
    startReal_ = source_();
}

double FrameClock::computeNow() const {
    if (mode_ == ClockMode::Fixed)
        return stepBaseTime_ + static_cast<double>(frameCount_ - stepBaseFrame_) / frameRate_;
    return source_() - startReal_;
}

void FrameClock::beginFrame() {
    // frameCount_ counts frames begun; the frame now starting has index frameCount_.
    double next = computeNow();
    // The first frame has no predecessor, so both deltas are 0.
    delta_ = frameCount_ == 0 ? 0 : next - now_;
    now_ = next;
    double game = gameBase_ + (now_ - realBase_) * timeScale_;
    gameDelta_ = frameCount_ == 0 ? 0 : game - gameNow_;
    gameNow_ = game;
    ++frameCount_;
}

void FrameClock::waitForNextFrame() const {
    if (mode_ == ClockMode::Fixed) return;
    double due = now_ + 1.0 / frameRate_;
    // A late frame gives a negative rest and no sleep.
    double left = due - (source_() - startReal_);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void FrameClock::setTimeScale(double scale) {
    // Without rebasing, halving the scale at 2.0 s would throw game time back to about 1.0.
    gameBase_ = gameNow_;
    realBase_ = now_;
    timeScale_ = scale < 0 ? 0 : scale;
}

void FrameClock::setTargetFrameRate(double framesPerSecond) {
    if (framesPerSecond <= 0) return;
    // Keep the frames already laid out; the next frame starts one new step after this one.
    stepBaseFrame_ = frameCount_;
    // Going from 30 to 60 at now_ = 1.0 puts the next frame at 1 + 1/60.
    stepBaseTime_ = frameCount_ == 0 ? 0 : now_ + 1.0 / framesPerSecond;
    frameRate_ = framesPerSecond;
}

}  // namespace engine::time
