#include "engine/time/task_scheduler.h"

#include <algorithm>

namespace engine::time {

TaskScheduler::~TaskScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

TaskId TaskScheduler::start(Task task, const void* owner) {
    if (!task.valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = task.release();
    entry->owner = owner;
    entry->handle.promise().scheduler = this;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    resume(ref);
    return ref.done ? 0 : ref.id;
}

void TaskScheduler::destroyEntry(Entry& entry) {
    entry.done = true;
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
}

void TaskScheduler::resume(Entry& entry) {
    entry.running = true;
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.stopRequested) destroyEntry(entry);
    if (passDepth_ == 0) compact();
}

void TaskScheduler::stop(TaskId id) {
    for (auto& e : entries_) {
        if (e->id != id || e->done) continue;
        if (e->running)
            e->stopRequested = true;  // destroyed once it suspends
        else
            destroyEntry(*e);
    }
    if (passDepth_ == 0) compact();
}

void TaskScheduler::stopOwner(const void* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->done) continue;
        if (e->running)
            e->stopRequested = true;
        else
            destroyEntry(*e);
    }
    if (passDepth_ == 0) compact();
}

size_t TaskScheduler::runningCount(const void* owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const auto& e) {
        return e->owner == owner && !e->done && !e->stopRequested;
    }));
}

size_t TaskScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->done && !e->stopRequested; }));
}

bool TaskScheduler::isDue(const TaskWait& wait, bool endOfFramePass) const {
    const uint64_t frame = clock_.frameCount();
    switch (wait.kind) {
        case WaitKind::Seconds:
            return !endOfFramePass && wait.frame < frame && engine::time::isDue(wait.due, clock_.gameTime());
        case WaitKind::NextFrame:
            return !endOfFramePass && wait.frame < frame;
        case WaitKind::Until:
            if (endOfFramePass || wait.frame >= frame) return false;
            return wait.operation ? wait.operation->isDone() : (!wait.condition || wait.condition());
        case WaitKind::EndOfFrame:
            // Suspended before this frame's end-of-frame pass, or in an earlier frame.
            return endOfFramePass && wait.frame <= frame;
        case WaitKind::None:
            return false;
    }
    return false;
}

void TaskScheduler::resumeDue() {
    ++passDepth_;
    const size_t count = entries_.size();  // tasks started during the pass ran their first step already
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        if (isDue(e.handle.promise().wait, false)) resume(e);
    }
    --passDepth_;
    compact();
}

void TaskScheduler::resumeEndOfFrame() {
    ++passDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.done || e.running) continue;
        TaskWait& wait = e.handle.promise().wait;
        if (!isDue(wait, true)) continue;
        // Tasks that wait for the end of the frame again inside this pass wait for the next one.
        resume(e);
        if (!e.done && e.handle.promise().wait.kind == WaitKind::EndOfFrame)
            e.handle.promise().wait.frame = clock_.frameCount() + 1;
    }
    --passDepth_;
    compact();
}

void TaskScheduler::compact() {
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

}  // namespace engine::time
