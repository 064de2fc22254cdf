/*
 * Draws integers and floats from one 64-bit engine, so every draw advances the same sequence and
 * the order of calls affects later results.
 */
#include "engine/core/random.h"

namespace engine::core {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::reseed(std::uint64_t seed) {
    engine_.seed(seed);
}

std::uint64_t Random::next() {
    return engine_();
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first, because b - a can overflow int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Reject the lowest (2^64 mod span) values so every residue is equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    // For span 10 the threshold is 6: draws 0 to 5 are repeated, leaving a multiple of 10 values.
    std::uint64_t bits = next();
    while (bits < threshold) bits = next();
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(bits % span));
}

float Random::value01() {
    // The top 24 bits fit a float exactly; all ones gives exactly 1.
    constexpr double kTop = static_cast<double>((1u << 24) - 1);
    return static_cast<float>(static_cast<double>(next() >> 40) / kTop);
}

}  // namespace engine::core
