#pragma once
// Delayed calls on the frame thread. A call is due `delay` seconds of scaled game time after the
// start of the frame that scheduled it, and runs in the first later frame whose start is at least
// that; so it never runs inside the call that schedules it, and a chain that reschedules itself runs
// at most once per frame. Calls can be tied to an owner (cancel all of one owner), to a guard whose
// expiry drops them (the owner was destroyed), and to a handle that can cancel or query them.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/time/frame_clock.h"
#include "engine/time/stored_call.h"

namespace engine::time {

class TimerService;

// Names one pending call at a time: scheduling again with the same handle replaces the earlier call.
class TimerHandle {
public:
    TimerHandle();
    // A call scheduled with this handle is still waiting to run.
    bool isActive() const;
    // Cancels the pending call, if any.
    void cancel();

private:
    friend class TimerService;
    struct Slot {
        uint64_t callId = 0;  // 0: nothing pending
    };
    std::shared_ptr<Slot> slot_;
};

class TimerService {
public:
    explicit TimerService(const FrameClock& clock) : clock_(clock) {}

    struct Options {
        TimerHandle* handle = nullptr;
        std::optional<std::weak_ptr<const void>> guard;  // when set and expired, the call is dropped
        const void* owner = nullptr;                     // for cancelOwner / hasPending
    };

    void schedule(double delaySeconds, StoredCall call, Options options);
    void schedule(double delaySeconds, StoredCall call) {
        schedule(delaySeconds, std::move(call), Options{});
    }
    // Constant time however many calls are pending: every component's destruction runs it.
    void cancelOwner(const void* owner);
    bool hasPending(const void* owner) const;
    size_t pendingCount() const;

    // The engine calls this once per frame: runs every due call, earliest due first, then in the order
    // they were scheduled. Calls scheduled while this runs wait for a later frame.
    void runDue();

private:
    struct Entry {
        uint64_t id;
        double due;
        uint64_t frame;  // frameCount when scheduled
        StoredCall call;
        std::shared_ptr<TimerHandle::Slot> slot;
        std::optional<std::weak_ptr<const void>> guard;
        const void* owner;
        uint64_t ownerEpoch = 0;  // the owner's epoch when scheduled; a cancel starts a new one
    };
    // The index by owner: cancelling bumps the epoch instead of searching the pending calls, which
    // drop out at the next runDue. A record whose count falls to 0 stays (a chain that reschedules
    // itself must not allocate every frame) until idle records outnumber busy ones.
    struct OwnerRecord {
        uint64_t epoch;
        size_t count;  // calls of this epoch still in pending_ or running_
    };
    const FrameClock& clock_;
    std::vector<Entry> pending_;
    std::vector<Entry> running_;  // this frame's due calls, kept as a member to avoid allocations
    std::unordered_map<const void*, OwnerRecord> owners_;
    size_t busyOwners_ = 0;  // records with a count above 0
    uint64_t nextId_ = 1;
    uint64_t nextEpoch_ = 1;

    bool isLive(const Entry& e) const;
    bool ownerCurrent(const Entry& e) const;
    // The entry leaves the service (it ran or was dropped).
    void release(const Entry& e);
    void dropIdleOwners();
};

}  // namespace engine::time
