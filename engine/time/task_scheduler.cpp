#include "engine/time/task_scheduler.h"

#include <algorithm>

namespace engine::time {

TaskScheduler::~TaskScheduler() {
    ++passDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) destroyEntry(*entries_[i]);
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
    ++liveCount_;
    linkToOwner(ref);
    ++passDepth_;  // the entry answers below, so it is not freed inside its own first step
    resume(ref);
    const TaskId id = ref.done ? 0 : ref.id;
    --passDepth_;
    compactIfWorthIt();
    return id;
}

void TaskScheduler::linkToOwner(Entry& entry) {
    OwnerTasks& tasks = owners_[entry.owner];
    entry.previousOfOwner = tasks.last;
    if (tasks.last)
        tasks.last->nextOfOwner = &entry;
    else
        tasks.first = &entry;
    tasks.last = &entry;
}

void TaskScheduler::unlinkFromOwner(Entry& entry) {
    const auto found = owners_.find(entry.owner);
    if (found == owners_.end()) return;
    OwnerTasks& tasks = found->second;
    (entry.previousOfOwner ? entry.previousOfOwner->nextOfOwner : tasks.first) = entry.nextOfOwner;
    (entry.nextOfOwner ? entry.nextOfOwner->previousOfOwner : tasks.last) = entry.previousOfOwner;
    entry.previousOfOwner = entry.nextOfOwner = nullptr;
    if (!tasks.first) owners_.erase(found);
}

void TaskScheduler::requestStop(Entry& entry) {
    if (entry.stopRequested) return;
    entry.stopRequested = true;  // destroyed once it suspends
    --liveCount_;
}

void TaskScheduler::destroyEntry(Entry& entry) {
    if (entry.done) return;
    // Done first: destroying the frame runs its locals' destructors, which may stop tasks too.
    entry.done = true;
    ++doneCount_;
    if (!entry.stopRequested) --liveCount_;
    unlinkFromOwner(entry);
    if (entry.handle) {
        Task::Handle handle = entry.handle;
        entry.handle = nullptr;
        ++passDepth_;
        handle.destroy();
        --passDepth_;
    }
}

void TaskScheduler::resume(Entry& entry) {
    entry.running = true;
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.stopRequested) destroyEntry(entry);
}

void TaskScheduler::stop(TaskId id) {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                        [](const auto& entry, TaskId wanted) { return entry->id < wanted; });
    if (found == entries_.end() || (*found)->id != id || (*found)->done) return;
    Entry& entry = **found;
    if (entry.running)
        requestStop(entry);
    else
        destroyEntry(entry);
    compactIfWorthIt();
}

void TaskScheduler::stopOwner(const void* owner) {
    // Destroying one task may stop others of this owner (or start new ones), so the list is read
    // afresh after each; running tasks stay linked until they suspend, and are passed over.
    ++passDepth_;
    for (bool again = true; again;) {
        again = false;
        const auto found = owners_.find(owner);
        for (Entry* e = found == owners_.end() ? nullptr : found->second.first; e; e = e->nextOfOwner) {
            if (e->running) {
                requestStop(*e);
                continue;
            }
            destroyEntry(*e);
            again = true;
            break;
        }
    }
    --passDepth_;
    compactIfWorthIt();
}

size_t TaskScheduler::runningCount(const void* owner) const {
    const auto found = owners_.find(owner);
    size_t count = 0;
    for (const Entry* e = found == owners_.end() ? nullptr : found->second.first; e; e = e->nextOfOwner)
        if (!e->stopRequested) ++count;
    return count;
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
    compactIfWorthIt();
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
    compactIfWorthIt();
}

void TaskScheduler::compactIfWorthIt() {
    // Only once done entries are half of all: each compaction is paid for by the stops before it.
    if (passDepth_ > 0 || doneCount_ == 0 || 2 * doneCount_ < entries_.size()) return;
    std::erase_if(entries_, [](const auto& e) { return e->done; });
    doneCount_ = 0;
}

}  // namespace engine::time
