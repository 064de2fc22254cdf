/*
 * Reads system time in microseconds and derives the zone offset for a given instant, so daylight
 * saving follows that instant.
 */
#include "engine/device/desktop/system_wall_clock.h"

#include <ctime>

namespace engine::device {

WallClock::Instant SystemWallClock::now() const {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemWallClock::utcOffsetAt(Instant instant) const {
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    std::tm local{};
    // A failed conversion counts as UTC.
    if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine::device
