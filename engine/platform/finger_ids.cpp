/*
 * Keeps a short list pairing system finger ids with pointer ids; a pointer id is taken while its
 * pair is in the list.
 */
#include "engine/platform/finger_ids.h"

#include <algorithm>

namespace engine::platform {

input::PointerId FingerIds::idFor(std::int64_t systemFinger) {
    for (const auto& [system, pointer] : fingers_)
        if (system == systemFinger) return pointer;
    // Counts up until no pair holds the number: with 0 and 2 taken, the next finger gets 1.
    input::PointerId lowestFree = 0;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == lowestFree; }))
        ++lowestFree;
    fingers_.emplace_back(systemFinger, lowestFree);
    return lowestFree;
}

void FingerIds::release(std::int64_t systemFinger) {
    // An unknown finger matches no pair and changes nothing.
    std::erase_if(fingers_, [systemFinger](const auto& f) { return f.first == systemFinger; });
}

std::vector<input::PointerId> FingerIds::releaseAll() {
    std::vector<input::PointerId> released;
    for (const auto& f : fingers_) released.push_back(f.second);
    fingers_.clear();
    return released;
}

}  // namespace engine::platform
