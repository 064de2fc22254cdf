#pragma once
// A pointer (touch finger or the mouse while its left button is down) as one frame sees it.
#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine::input {

enum class PointerPhase {
    Began,       // landed this frame
    Moved,       // moved this frame
    Stationary,  // down, did not move this frame
    Ended,       // released this frame (last frame it is listed)
    Cancelled,   // lost this frame without a release (last frame it is listed)
};

struct Pointer {
    PointerId id = 0;
    core::Vec2 position;       // pixels of the window, y down
    core::Vec2 pressPosition;  // where it landed
    PointerPhase phase = PointerPhase::Began;

    bool isMouse() const { return id == kMousePointer; }
    // Still touching after this frame.
    bool isDown() const { return phase != PointerPhase::Ended && phase != PointerPhase::Cancelled; }
};

}  // namespace engine::input
