#pragma once
// A calendar date and time of day to the microsecond, read either on the local dial or on UTC.
// Conversions between the two ask the device's wall clock for the time zone.
#include <chrono>
#include <cstdint>

#include "engine/device/wall_clock.h"

namespace game::foundation {

class DateTime {
public:
    enum class Kind { Local, Utc };
    using Duration = std::chrono::microseconds;

    DateTime() = default;  // 1970-01-01 00:00:00 UTC
    static DateTime FromParts(Kind kind, int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, Duration fraction = Duration(0));
    // `sinceEpoch` counts from 1970-01-01 00:00:00 on the dial that `kind` names.
    static DateTime FromDial(Kind kind, Duration sinceEpoch) { return DateTime(kind, sinceEpoch); }
    // The clock's current time, on the local dial.
    static DateTime Now(const engine::device::WallClock& clock);

    Kind kind() const { return kind_; }
    Duration sinceEpochOnDial() const { return sinceEpoch_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    DateTime ToUniversalTime(const engine::device::WallClock& clock) const;
    DateTime ToLocalTime(const engine::device::WallClock& clock) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    DateTime(Kind kind, Duration sinceEpoch) : kind_(kind), sinceEpoch_(sinceEpoch) {}

    Kind kind_ = Kind::Utc;
    Duration sinceEpoch_{0};
};

}  // namespace game::foundation
