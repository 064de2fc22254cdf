/*
 * Keeps listeners in the order they were added and calls them in that order, working from a
 * snapshot of ids so that a listener may change the list.
 */
#include "engine/tween/tween_event.h"

#include <algorithm>

namespace engine::tween {

TweenEvent::ListenerId TweenEvent::add(std::function<void()> listener) {
    // 0 stands for a refused listener; real ids count up from 1, so removing 0 matches nothing.
    if (!listener) return 0;
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void TweenEvent::remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void TweenEvent::raise() {
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const Listener& l : listeners_) ids.push_back(l.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        auto call = it->call;  // the listener may remove itself while it runs
        call();
    }
}

}  // namespace engine::tween
