#pragma once
// Hands work from background threads (HTTP, simulated SDK callbacks) to the frame thread.
// Any thread posts; the frame loop drains at the start of each frame and runs what was posted so far,
// in post order. Work posted while a drain runs waits for the next drain, so a frame never chases its
// own tail. Once closed (the engine is shutting down) pending and later work is dropped.
#include <functional>
#include <mutex>
#include <vector>

namespace engine::core {

class FrameThreadQueue {
public:
    // Any thread. Answers false (and drops the work) after close().
    bool post(std::function<void()> work);
    // Frame thread. Runs the work posted before this call; answers how many ran. Work that throws is
    // logged and the rest still runs.
    std::size_t drain();
    // Any thread. Drops pending work; later posts are dropped too.
    void close();
    bool closed() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool closed_ = false;
};

}  // namespace engine::core
