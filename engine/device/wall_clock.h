#pragma once
// The calendar clock of the device: the current instant and the local time zone. Game code takes dates
// from here and never from the system directly, so a test or a scripted run can say what "today" is.
#include <chrono>

namespace engine::device {

class WallClock {
public:
    using Instant = std::chrono::sys_time<std::chrono::microseconds>;

    virtual ~WallClock() = default;
    virtual Instant now() const = 0;
    // Local time minus UTC at `instant`: the zone's offset, daylight saving included.
    virtual std::chrono::seconds utcOffsetAt(Instant instant) const = 0;
};

}  // namespace engine::device
