#pragma once
// The small pointer ids touch fingers are reported under: the lowest one free when a finger lands,
// whatever large or reused ids the system gives its fingers.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/input_event.h"

namespace engine::platform {

class FingerIds {
public:
    // The finger's id, handed out when it is new.
    input::PointerId idFor(std::int64_t systemFinger);
    void release(std::int64_t systemFinger);
    // Every finger down, each let go.
    std::vector<input::PointerId> releaseAll();

private:
    std::vector<std::pair<std::int64_t, input::PointerId>> fingers_;
};

}  // namespace engine::platform
