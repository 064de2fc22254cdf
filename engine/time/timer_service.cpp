#include "engine/time/timer_service.h"

#include <algorithm>

namespace engine::time {

TimerHandle::TimerHandle() : slot_(std::make_shared<Slot>()) {}

bool TimerHandle::isActive() const {
    return slot_->callId != 0;
}

void TimerHandle::cancel() {
    slot_->callId = 0;
}

void TimerService::schedule(double delaySeconds, StoredCall call, Options options) {
    if (!call) return;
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
    pending_.push_back(std::move(e));
}

bool TimerService::isLive(const Entry& e) {
    if (e.cancelled) return false;
    if (e.slot && e.slot->callId != e.id) return false;
    if (e.guard && e.guard->expired()) return false;
    return true;
}

void TimerService::cancelOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : pending_)
        if (e.owner == owner) e.cancelled = true;
    for (auto& e : running_)
        if (e.owner == owner) e.cancelled = true;
    std::erase_if(pending_, [owner](const Entry& e) { return e.owner == owner; });
}

bool TimerService::hasPending(const void* owner) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [owner](const Entry& e) { return e.owner == owner && isLive(e); });
}

size_t TimerService::pendingCount() const {
    return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), isLive));
}

void TimerService::runDue() {
    const double now = clock_.gameTime();
    const uint64_t frame = clock_.frameCount();
    running_.clear();
    size_t keep = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = pending_[i];
        if (!isLive(e)) continue;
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
        if (!isLive(e)) continue;
        if (e.slot) e.slot->callId = 0;
        auto call = std::move(e.call);
        call();
    }
    running_.clear();
}

}  // namespace engine::time
