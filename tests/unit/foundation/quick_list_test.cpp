/*
 * Checks a growable list whose buffer and count are both public and may differ: the buffer's
 * length is the capacity, and only the first size elements are in use. The tests follow how the
 * buffer grows, is trimmed, dropped and made again, and how removal and indexing treat the slots
 * behind the count. Several compare buffer pointers, to tell an operation that keeps the buffer
 * from one that replaces it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "src/foundation/quick_list.h"

using game::foundation::QuickList;

namespace {

QuickList<int> filled(std::initializer_list<int> values) {
    QuickList<int> list;
    for (int v : values) list.Add(v);
    return list;
}

// Leaves out the stale elements behind the count. The list must have a buffer: after Release, or a
// Trim of an empty list, the pointer is null.
std::vector<int> inUse(const QuickList<int>& list) {
    return {list.buffer->begin(), list.buffer->begin() + list.size};
}

TEST(QuickList, ThirtyThreeAddsLeaveABufferOf64AndToArrayGivesExactly33) {
    QuickList<int> list;
    for (int i = 0; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.Count(), 33);
    EXPECT_EQ(list.buffer->size(), 64u);
    // Cuts the list's own buffer from 64 to 33 and hands it out, so a write to the result changes
    // the list too.
    auto array = list.ToArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size(), 33u);
    EXPECT_EQ(array, list.buffer);  // the buffer itself, not a copy
    EXPECT_EQ((*array)[32], 32);
}

struct Growth {
    int capacity;  // -1: the default list
    int adds;
    size_t length;
};

void PrintTo(const Growth& g, std::ostream* os) {
    *os << "capacity " << g.capacity << ", " << g.adds << " adds, length " << g.length;
}

class QuickListGrowth : public ::testing::TestWithParam<Growth> {};

// A list of 100 doubles to 200 at its 101st add, but one of 5 goes to 32 at its sixth, since twice
// 5 is only 10. Checking the first and last elements shows that growing kept the contents.
TEST_P(QuickListGrowth, GrowsToTheLargerOfDoubleAnd32) {
    const Growth g = GetParam();
    QuickList<int> list = g.capacity < 0 ? QuickList<int>() : QuickList<int>(g.capacity);
    for (int i = 0; i < g.adds; ++i) list.Add(i);
    EXPECT_EQ(list.buffer->size(), g.length);
    // Needs at least one add in each case, as back on an empty vector is undefined.
    EXPECT_EQ(inUse(list).back(), g.adds - 1);
    EXPECT_EQ((*list.buffer)[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, QuickListGrowth,
                         ::testing::Values(Growth{-1, 8, 8}, Growth{-1, 9, 32}, Growth{-1, 33, 64},
                                           Growth{-1, 65, 128}, Growth{100, 101, 200}, Growth{0, 1, 32},
                                           Growth{5, 6, 32}),
                         [](const ::testing::TestParamInfo<Growth>& param) {
                             // Test names allow no minus sign, so the -1 of the default list is
                             // shown as 8. Capacities 0 and 5 become 8 as well, so new cases below
                             // 8 need a number of adds not yet used.
                             return "Capacity" + std::to_string(std::max(param.param.capacity, 8)) + "Adds" +
                                    std::to_string(param.param.adds);
                         });

// ToArray leaves an empty list without a buffer, so the next Add starts from nothing and gets 32
// slots, not the 8 of a new list.
TEST(QuickList, EmptyToArrayIsNoneAndTheNextAddAllocates32) {
    QuickList<int> list;
    EXPECT_EQ(list.ToArray(), nullptr);
    list.Add(7);
    ASSERT_NE(list.buffer, nullptr);
    EXPECT_EQ(list.buffer->size(), 32u);
    EXPECT_EQ(list[0], 7);
}

TEST(QuickList, ClearKeepsTheBufferAndItsContents) {
    QuickList<int> list = filled({4, 5, 6});
    auto before = list.buffer;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.buffer, before);
    EXPECT_EQ(list[1], 5);  // the indexer does not look at the count
    list.Release();
    EXPECT_EQ(list.buffer, nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(QuickList, RemoveTakesOnlyTheFirstOccurrenceAndIgnoresAbsentItems) {
    QuickList<int> list = filled({1, 2, 3, 2, 4});
    list.Remove(9);
    EXPECT_EQ(inUse(list), (std::vector<int>{1, 2, 3, 2, 4}));
    list.Remove(2);
    EXPECT_EQ(inUse(list), (std::vector<int>{1, 3, 2, 4}));
    list.RemoveAt(0);
    EXPECT_EQ(inUse(list), (std::vector<int>{3, 2, 4}));
    // Removal is bounded by the count: position 3 lies within the buffer but behind the 3 elements
    // in use.
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_EQ(inUse(list), (std::vector<int>{3, 2, 4}));
    QuickList<int> released;
    released.Release();
    released.Remove(1);
    released.RemoveAt(0);
    EXPECT_EQ(released.buffer, nullptr);
}

TEST(QuickList, RemoveOnlyLooksAtElementsInUse) {
    QuickList<int> list = filled({1, 2, 3});
    list.Clear();
    // The buffer now reads 5, 2, 3 with a count of 1, so the 2 is only a leftover.
    list.Add(5);
    list.Remove(2);  // still in the buffer, but not in use
    EXPECT_EQ((*list.buffer)[1], 2);
    EXPECT_EQ(list.Count(), 1);
}

TEST(QuickList, TrimShrinksToTheElementsInUseOrLeavesAFullBuffer) {
    QuickList<int> list = filled({1, 2, 3});
    list.Trim();
    EXPECT_EQ(*list.buffer, (std::vector<int>{1, 2, 3}));
    auto full = list.buffer;
    list.Trim();
    EXPECT_EQ(list.buffer, full);
    list.Clear();
    list.Trim();
    EXPECT_EQ(list.buffer, nullptr);
}

// The limit is the buffer's 8 slots, not the count of 2. A position outside logs an error and
// gives a substitute element: a write to it is lost, and reading position 8 afterwards yields 0
// and not the 99 written before.
TEST(QuickList, IndexingPastTheBufferFailsWithoutTouchingIt) {
    QuickList<int> list = filled({1, 2});
    engine::log::Capture log;
    list[8] = 99;
    list[-1] = 99;
    EXPECT_EQ(list[8], 0);
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_EQ(log.errors()[0], "QuickList position 8 is outside its buffer of 8");
    EXPECT_EQ(inUse(list), (std::vector<int>{1, 2}));
    list[7] = 5;  // within the buffer: allowed, whatever the count
    EXPECT_EQ((*list.buffer)[7], 5);
    QuickList<int> none;
    none.Release();
    none[0] = 1;
    EXPECT_EQ(log.errors().size(), 4u);
}

}  // namespace
