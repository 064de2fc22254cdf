#pragma once
// How a tween repeats once it has run its duration.
#include <cstdint>

namespace engine::tween {

enum class LoopStyle : std::uint8_t {
    Once,      // runs once, lands on its end value and raises its finished event
    Loop,      // starts over from the start value, without end
    PingPong,  // runs to the end value and back, without end
};

}  // namespace engine::tween
