#pragma once
// The wall clock of the machine: the system time and the process's local time zone.
#include "engine/device/wall_clock.h"

namespace engine::device {

class SystemWallClock : public WallClock {
public:
    Instant now() const override;
    std::chrono::seconds utcOffsetAt(Instant instant) const override;
};

}  // namespace engine::device
