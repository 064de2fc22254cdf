#pragma once
// The frame clock. Headless runs use exact steps (frame k starts at k / frameRate seconds, computed,
// never accumulated); a window runs against real time with a frame-rate cap. Game time is scaled
// time; waits and delayed calls use it.
#include <cstdint>
#include <functional>

namespace engine::time {

enum class ClockMode { Fixed, Real };

// Times within this of each other count as the same moment: a wait of 0.1 s from a frame start at
// k/30 is due exactly three frames later, whichever way the sum rounds in binary.
inline constexpr double kTimeTolerance = 1e-9;

inline bool isDue(double due, double now) {
    return due <= now + kTimeTolerance;
}

class FrameClock {
public:
    using Source = std::function<double()>;  // seconds since an arbitrary start

    explicit FrameClock(ClockMode mode, double frameRate = 30.0, Source realSource = {});

    ClockMode mode() const { return mode_; }
    // Starts the next frame: frameCount grows by one, times move to this frame's start.
    void beginFrame();
    // Real mode: sleeps until the next frame may start under the cap. Fixed mode: returns at once.
    void waitForNextFrame() const;

    uint64_t frameCount() const { return frameCount_; }  // frames begun so far
    double timeSinceStart() const { return now_; }       // unscaled, at this frame's start
    double gameTime() const { return gameNow_; }         // scaled, at this frame's start
    double deltaTime() const { return gameDelta_; }
    double unscaledDeltaTime() const { return delta_; }

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);
    double targetFrameRate() const { return frameRate_; }
    void setTargetFrameRate(double framesPerSecond);

private:
    ClockMode mode_;
    double frameRate_;
    Source source_;
    uint64_t frameCount_ = 0;
    double now_ = 0, delta_ = 0;
    double gameNow_ = 0, gameDelta_ = 0;
    double timeScale_ = 1;
    // Fixed-step base: frame `stepBaseFrame_` starts at `stepBaseTime_`.
    uint64_t stepBaseFrame_ = 0;
    double stepBaseTime_ = 0;
    // Game time is gameBase_ + (now - realBase_) * scale, rebased when the scale changes.
    double gameBase_ = 0, realBase_ = 0;
    double startReal_ = 0;

    double computeNow() const;
};

}  // namespace engine::time
