#pragma once
// A seeded, deterministic random source: the same seed gives the same numbers on every platform.
// The bits come from std::mt19937_64 (its output is fixed by the C++ standard); the distributions are
// our own, because the standard library's distributions differ between implementations.
#include <cstdint>
#include <random>

namespace engine::core {

class Random {
public:
    explicit Random(std::uint64_t seed);

    void reseed(std::uint64_t seed);
    // Uniform in [a, b); answers a, drawing nothing, when b <= a.
    int range(int a, int b);
    // Uniform in [0, 1], both ends included (steps of 1 / (2^24 - 1)).
    float value01();
    // 64 raw bits.
    std::uint64_t next();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine::core
