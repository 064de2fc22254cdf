/*
 * Keeps a date and time as one count of microseconds since 1970-01-01 00:00:00 on the object's own
 * dial. FromParts turns calendar fields into that count, and the getters split it again on each
 * call through dateOf and timeOf. A Local count names no instant by itself, so the two conversions
 * shift it by the clock's UTC offset.
 */
#include "src/foundation/date_time.h"

namespace game::foundation {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::sys_days;

using Dial = std::chrono::sys_time<DateTime::Duration>;

std::chrono::year_month_day dateOf(DateTime::Duration sinceEpoch) {
    // floor rounds towards the past, where a plain cast rounds towards zero, so -1 microsecond
    // falls on 1969-12-31 and not on 1970-01-01.
    return std::chrono::year_month_day(floor<days>(Dial(sinceEpoch)));
}

std::chrono::hh_mm_ss<DateTime::Duration> timeOf(DateTime::Duration sinceEpoch) {
    const Dial at(sinceEpoch);
    // Taking off the floored day leaves 0 up to just under 24 hours even before 1970: -1
    // microsecond reads 23:59:59.999999.
    return std::chrono::hh_mm_ss<DateTime::Duration>(at - floor<days>(at));
}

}  // namespace

DateTime DateTime::FromParts(Kind kind, int year, int month, int day, int hour, int minute, int second,
                             Duration fraction) {
    // A day past the end of its month runs on into the next, so 30 February 2023 becomes 2 March;
    // the year and month must themselves be valid.
    const sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                        std::chrono::day(static_cast<unsigned>(day))};
    const Duration sinceEpoch = date.time_since_epoch() + std::chrono::hours(hour) +
                                std::chrono::minutes(minute) + std::chrono::seconds(second) + fraction;
    return DateTime(kind, sinceEpoch);
}

DateTime DateTime::Now(const engine::device::WallClock& clock) {
    return DateTime(Kind::Utc, clock.now().time_since_epoch()).ToLocalTime(clock);
}

int DateTime::year() const {
    return static_cast<int>(dateOf(sinceEpoch_).year());
}
int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(dateOf(sinceEpoch_).month()));
}
int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(dateOf(sinceEpoch_).day()));
}
int DateTime::hour() const {
    return static_cast<int>(timeOf(sinceEpoch_).hours().count());
}
int DateTime::minute() const {
    return static_cast<int>(timeOf(sinceEpoch_).minutes().count());
}
int DateTime::second() const {
    return static_cast<int>(timeOf(sinceEpoch_).seconds().count());
}

DateTime DateTime::ToUniversalTime(const engine::device::WallClock& clock) const {
    if (kind_ == Kind::Utc) return *this;
    // The offset belongs to the instant, which is what we are looking for: guess it from the dial
    // reading, then take the offset at the guessed instant (right except inside a daylight-saving jump).
    const engine::device::WallClock::Instant guess(
        sinceEpoch_ - clock.utcOffsetAt(engine::device::WallClock::Instant(sinceEpoch_)));
    return DateTime(Kind::Utc, sinceEpoch_ - clock.utcOffsetAt(guess));
}

DateTime DateTime::ToLocalTime(const engine::device::WallClock& clock) const {
    if (kind_ == Kind::Local) return *this;
    // A UTC count already is the instant, so one offset lookup is enough: at +2 hours, 10:00
    // becomes 12:00.
    return DateTime(Kind::Local,
                    sinceEpoch_ + clock.utcOffsetAt(engine::device::WallClock::Instant(sinceEpoch_)));
}

}  // namespace game::foundation
