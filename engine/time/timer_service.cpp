/*
 * Keeps delayed calls in one unsorted list and runs the due ones in a pass per frame. Cancelling
 * never searches that list: it changes a handle's slot or an owner's epoch, and the entry, now
 * stale, is dropped when runDue next meets it. An entry that names an owner counts in that owner's
 * record until it is released or the owner is cancelled.
 */
#include "engine/time/timer_service.h"

#include <algorithm>

namespace engine::time {

// The slot is shared with the scheduled entry, so a call can outlive its handle, and copies of a
// handle cancel the same call.
TimerHandle::TimerHandle() : slot_(std::make_shared<Slot>()) {}

bool TimerHandle::isActive() const {
    return slot_->callId != 0;
}

void TimerHandle::cancel() {
    slot_->callId = 0;
}

void TimerService::schedule(double delaySeconds, StoredCall call, Options options) {
    if (!call) return;
    // A negative or NaN delay counts as 0; such a call still waits for a later frame, since runDue
    // compares frame numbers too.
    Entry e{nextId_++,
            clock_.gameTime() + (delaySeconds > 0 ? delaySeconds : 0),
            clock_.frameCount(),
            std::move(call),
            nullptr,
            std::move(options.guard),
            options.owner};
    if (options.handle) {
        e.slot = options.handle->slot_;
        e.slot->callId = e.id;  // replaces whatever the handle named before
    }
    if (options.owner) {
        auto [it, inserted] = owners_.try_emplace(options.owner, OwnerRecord{nextEpoch_, 0});
        if (inserted) ++nextEpoch_;
        if (it->second.count++ == 0) ++busyOwners_;
        e.ownerEpoch = it->second.epoch;
    }
    pending_.push_back(std::move(e));
}

bool TimerService::ownerCurrent(const Entry& e) const {
    if (!e.owner) return true;
    auto it = owners_.find(e.owner);
    return it != owners_.end() && it->second.epoch == e.ownerEpoch;
}

bool TimerService::isLive(const Entry& e) const {
    if (e.slot && e.slot->callId != e.id) return false;
    if (e.guard && e.guard->expired()) return false;
    return ownerCurrent(e);
}

void TimerService::release(const Entry& e) {
    if (!e.owner) return;
    auto it = owners_.find(e.owner);
    // An older epoch means cancelOwner already zeroed the count, so counting down again would take
    // a newer call's share.
    if (it == owners_.end() || it->second.epoch != e.ownerEpoch) return;
    if (--it->second.count == 0) --busyOwners_;
}

void TimerService::dropIdleOwners() {
    // With 10 busy owners, 84 records are kept and the sweep starts at 85. A swept owner that
    // returns gets a fresh epoch, so its old entries stay stale.
    if (owners_.size() <= 2 * busyOwners_ + 64) return;
    std::erase_if(owners_, [](const auto& record) { return record.second.count == 0; });
}

void TimerService::cancelOwner(const void* owner) {
    if (!owner) return;
    auto it = owners_.find(owner);
    if (it == owners_.end() || it->second.count == 0) return;
    it->second.epoch = nextEpoch_++;
    it->second.count = 0;
    --busyOwners_;
}

bool TimerService::hasPending(const void* owner) const {
    auto it = owners_.find(owner);
    if (!owner || it == owners_.end() || it->second.count == 0) return false;
    return std::any_of(pending_.begin(), pending_.end(),
                       [this, owner](const Entry& e) { return e.owner == owner && isLive(e); });
}

size_t TimerService::pendingCount() const {
    return static_cast<size_t>(
        std::count_if(pending_.begin(), pending_.end(), [this](const Entry& e) { return isLive(e); }));
}

void TimerService::runDue() {
    const double now = clock_.gameTime();
    const uint64_t frame = clock_.frameCount();
    running_.clear();
    size_t keep = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = pending_[i];
        if (!isLive(e)) {
            release(e);
            continue;
        }
        if (e.frame < frame && isDue(e.due, now)) {
            running_.push_back(std::move(e));
        } else {
            if (keep != i) pending_[keep] = std::move(e);
            ++keep;
        }
    }
    pending_.erase(pending_.begin() + static_cast<long>(keep), pending_.end());
    std::sort(running_.begin(), running_.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (Entry& e : running_) {
        // Checked again because a call that ran earlier in this pass may have cancelled this one.
        if (!isLive(e)) {
            release(e);
            continue;
        }
        // Cleared before the call, so that the call can schedule again with the same handle
        // without its new id being wiped.
        if (e.slot) e.slot->callId = 0;
        auto call = std::move(e.call);
        call();
        // Released after the call: a chain that reschedules itself keeps its owner's record.
        release(e);
    }
    running_.clear();
    dropIdleOwners();
}

}  // namespace engine::time
