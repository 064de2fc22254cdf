#include "engine/time/frame_pacer.h"

namespace engine::time {
namespace {
// A quarter of a 60 Hz refresh: more than a refresh's jitter, less than half a refresh even at 120 Hz.
constexpr double kSlackSeconds = 1.0 / 240;
}  // namespace

FramePacer::FramePacer(double frameRate)
    : period_(1.0 / (frameRate > 0 ? frameRate : 30.0)),
      slack_(kSlackSeconds < period_ / 2 ? kSlackSeconds : period_ / 2) {}

bool FramePacer::stepDue(double now) {
    if (paused_) return false;
    if (!started_) {
        started_ = true;
        nextDue_ = now + period_;
        return true;
    }
    if (now + slack_ < nextDue_) return false;
    nextDue_ += period_;
    if (nextDue_ + slack_ <= now) nextDue_ = now + period_;
    return true;
}

void FramePacer::resume() {
    paused_ = false;
    started_ = false;
}

}  // namespace engine::time
