#pragma once
// A multicast event: an ordered list of listeners, each added under an id by which it is removed.
// Raising is safe against listeners that add or remove listeners, or replace the event that is
// being raised: a listener removed during a raise is not called, one added during it waits for the
// next raise.
#include <functional>
#include <vector>

namespace engine::tween {

class TweenEvent {
public:
    using ListenerId = int;

    TweenEvent() = default;
    TweenEvent(const TweenEvent&) = delete;
    TweenEvent& operator=(const TweenEvent&) = delete;

    ListenerId add(std::function<void()> listener);
    void remove(ListenerId id);
    void clear() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void raise();

private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::tween
