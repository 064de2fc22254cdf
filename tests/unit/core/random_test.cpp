/*
 * Pins down the random generator by exact outputs, by bounds and by evenness of spread. The exact
 * checks compare whole sequences from fixed seeds, so they depend on how many draws come before
 * each one, not only on the seed. The statistical checks also start from fixed seeds, which makes
 * their counts repeatable from run to run. The interval test takes its ends from a case list and
 * stops at the first value that falls outside.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

using engine::core::Random;

// Pinned outputs: a change here breaks every recorded replay and scripted run.
TEST(Random, SeedGivesFixedSequence) {
    Random random(20240611);
    std::vector<int> percent;
    for (int i = 0; i < 6; ++i) percent.push_back(random.range(0, 100));
    EXPECT_EQ(percent, (std::vector<int>{85, 56, 93, 59, 36, 45}));
    std::vector<int> signedRange;
    // Goes on with the same stream, so adding, removing or reordering draws above would shift the
    // values expected from here on.
    for (int i = 0; i < 4; ++i) signedRange.push_back(random.range(-1000, 1000));
    EXPECT_EQ(signedRange, (std::vector<int>{-616, 242, 569, 57}));
    std::vector<float> unit;
    for (int i = 0; i < 4; ++i) unit.push_back(random.value01());
    EXPECT_EQ(unit, (std::vector<float>{0.0206570644f, 0.41708371f, 0.762264073f, 0.336081594f}));
    EXPECT_EQ(random.next(), 14462032651564975912ull);
}

TEST(Random, BitsAreTheStandardMersenneTwister) {
    // The standard fixes the 10000th output of a default-seeded mt19937_64.
    Random random(5489);
    // 5489 is the default seed of mt19937_64, so passing it equals default seeding. The loop
    // overwrites this variable and leaves just the 10000th output.
    std::uint64_t bits = 0;
    for (int i = 0; i < 10000; ++i) bits = random.next();
    EXPECT_EQ(bits, 9981545732273789042ull);
}

TEST(Random, ReseedRestartsTheSequence) {
    Random random(7);
    std::array<int, 8> first{};
    for (int& n : first) n = random.range(0, 1000000);
    random.reseed(7);
    std::array<int, 8> again{};
    for (int& n : again) n = random.range(0, 1000000);
    EXPECT_EQ(first, again);
    random.reseed(8);
    std::array<int, 8> other{};
    for (int& n : other) n = random.range(0, 1000000);
    EXPECT_NE(first, other);
}

TEST(Random, EmptyRangeAnswersLowEndAndDrawsNothing) {
    // Equal ends, reversed ends, and the widest reversal, where computing b - a in int would
    // overflow.
    for (auto [a, b] : std::array<std::pair<int, int>, 3>{{{3, 3}, {5, 2}, {INT_MAX, INT_MIN}}}) {
        Random random(11);
        Random untouched(11);
        EXPECT_EQ(random.range(a, b), a);
        // The twin has the same seed and no earlier draws, so the outputs agree only if range()
        // consumed nothing.
        EXPECT_EQ(random.next(), untouched.next()) << a << ", " << b;
    }
}

struct RangeCase {
    int a;
    int b;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << '[' << c.a << ", " << c.b << ')';
}

class RandomRange : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, StaysInHalfOpenInterval) {
    const auto [a, b] = GetParam();
    Random random(99);
    // Both trackers start at the opposite extreme so that the first draw replaces them.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
        int n = random.range(a, b);
        ASSERT_GE(n, a);
        ASSERT_LT(n, b);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    // Narrow ranges must reach both ends: an off-by-one would never produce b - 1.
    if (static_cast<long long>(b) - a <= 16) {
        EXPECT_EQ(lowest, a);
        EXPECT_EQ(highest, b - 1);
    }
}

// The last two cases span 2^32 - 1 and 2^31 values, more than an int can count, so the width has
// to be computed in a wider type.
INSTANTIATE_TEST_SUITE_P(Cases, RandomRange,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{-5, 5},
                                         RangeCase{10, 13}, RangeCase{INT_MAX - 3, INT_MAX},
                                         RangeCase{INT_MIN, INT_MIN + 2}, RangeCase{INT_MIN, INT_MAX},
                                         RangeCase{-1, INT_MAX}));

TEST(Random, RangeIsUniform) {
    Random random(1234);
    constexpr int kBuckets = 6;
    constexpr int kDraws = 120000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(random.range(0, kBuckets))];
    // 120000 draws over 6 buckets give 20000 expected, with 3%, or 600, allowed either way.
    for (int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets * 0.03);
}

TEST(Random, Value01IsUniformInUnitInterval) {
    Random random(4321);
    constexpr int kDraws = 100000;
    std::array<int, 10> deciles{};
    for (int i = 0; i < kDraws; ++i) {
        float v = random.value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The check above admits exactly 1.0, which would give index 10; the cap puts it into the
        // last bucket.
        ++deciles[std::min<size_t>(static_cast<size_t>(v * 10.0f), 9)];
    }
    for (int count : deciles) EXPECT_NEAR(count, kDraws / 10, kDraws / 10 * 0.05);
}

}  // namespace
