#include "src/ui/level_time_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace game::ui {

namespace {

// Nearest whole number, a tie going to the even one.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

}  // namespace

std::string LevelTimeText(float time) {
    // A float times 100 is exact in double (24 + 7 bits), so the rounding sees the true value and a
    // float just above or below a tie is not mistaken for one.
    const double hundredths = RoundHalfToEven(static_cast<double>(time) * 100.0);
    // Far beyond any clock, whole numbers are all a double holds anyway.
    if (!std::isfinite(hundredths) || std::fabs(hundredths) >= 1e15) return fmt::format("{}", time);
    const auto count = static_cast<std::int64_t>(hundredths);
    const std::int64_t magnitude = std::llabs(count);
    std::string text = count < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::int64_t cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

}  // namespace game::ui
