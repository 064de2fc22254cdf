#pragma once
// Runs stepwise tasks on the frame thread and resumes them when their waits are over. Tasks run in
// the order they were started. Stopping one task, or all of an owner's, costs nothing like a walk
// over every task: a scene full of components is torn down in linear time.
#include <memory>
#include <unordered_map>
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
    // A task that is running (it stops itself, or a task it started in its step stops it) ends when
    // it next suspends; any other is destroyed at once, without resuming.
    void stop(TaskId id);
    void stopOwner(const void* owner);
    size_t runningCount(const void* owner) const;
    size_t runningCount() const { return liveCount_; }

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
        // The owner's tasks in start order, linked through the entries themselves.
        Entry* previousOfOwner = nullptr;
        Entry* nextOfOwner = nullptr;
    };
    struct OwnerTasks {
        Entry* first = nullptr;
        Entry* last = nullptr;
    };
    const FrameClock& clock_;
    // In start order, so also in order of id; done entries stay until the next compaction.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const void*, OwnerTasks> owners_;
    TaskId nextId_ = 1;
    size_t liveCount_ = 0;  // neither done nor asked to stop
    size_t doneCount_ = 0;  // done entries still in entries_
    // Above zero while entries_ is walked or a task is destroyed: no entry is freed meanwhile.
    int passDepth_ = 0;

    bool isDue(const TaskWait& wait, bool endOfFramePass) const;
    void resume(Entry& entry);
    void requestStop(Entry& entry);
    void destroyEntry(Entry& entry);
    void linkToOwner(Entry& entry);
    void unlinkFromOwner(Entry& entry);
    void compactIfWorthIt();
};

}  // namespace engine::time
