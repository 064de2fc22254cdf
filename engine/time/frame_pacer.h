#pragma once
// Decides, at each display refresh, whether a game frame is due. A browser calls back once per
// refresh and must never be kept waiting, so instead of sleeping until the next frame the loop asks
// here and steps only when a frame's time has come. Refreshes arrive a little early or late: a frame
// counts as due within a fraction of a refresh of its time, so a 60 Hz display steps exactly every
// other refresh. Far behind (a slow device, a stall) it steps once and starts counting again rather
// than catching up in a burst. While paused (a hidden page) nothing is due; after resuming the next
// refresh steps at once.
namespace engine::time {

class FramePacer {
public:
    explicit FramePacer(double frameRate = 30.0);

    // `now` in seconds, from any fixed start; true when the caller should step one frame now.
    bool stepDue(double now);

    void pause() { paused_ = true; }
    void resume();
    bool paused() const { return paused_; }

private:
    double period_;
    double slack_;
    double nextDue_ = 0;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace engine::time
