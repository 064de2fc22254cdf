#pragma once
// Runs stepwise tasks on the frame thread and resumes them when their waits are over.
#include <memory>
#include <vector>

#include "engine/time/frame_clock.h"
#include "engine/time/task.h"

namespace engine::time {

class TaskScheduler {
public:
    explicit TaskScheduler(const FrameClock& clock) : clock_(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task's first step now; answers 0 for an empty task or one that finished in that step.
    TaskId start(Task task, const void* owner);
    void stop(TaskId id);
    void stopOwner(const void* owner);
    size_t runningCount(const void* owner) const;
    size_t runningCount() const;

    // Once per frame, with the delayed calls: time, next-frame and operation waits.
    void resumeDue();
    // Once per frame, after the after-updates callbacks.
    void resumeEndOfFrame();

    const FrameClock& clock() const { return clock_; }

private:
    struct Entry {
        TaskId id;
        Task::Handle handle;
        const void* owner;
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    TaskId nextId_ = 1;
    int passDepth_ = 0;

    bool isDue(const TaskWait& wait, bool endOfFramePass) const;
    void resume(Entry& entry);
    void destroyEntry(Entry& entry);
    void compact();
};

}  // namespace engine::time
