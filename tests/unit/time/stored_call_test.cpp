#include "engine/time/stored_call.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "unit/support/allocation_counter.h"

using engine::time::StoredCall;

namespace {

struct Target {
    int calls = 0;
    void hit() { ++calls; }
};

// The delayed call of a member function: the object and a member function pointer, 24 bytes.
StoredCall memberCall(Target& target) {
    Target* self = &target;
    void (Target::*member)() = &Target::hit;
    return StoredCall([self, member] { (self->*member)(); });
}

TEST(StoredCall, AMemberCallIsKeptMovedAndRunWithoutAllocating) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    Target target;
    const auto before = test_support::allocationsOnThisThread();
    StoredCall call = memberCall(target);
    StoredCall moved = std::move(call);
    moved();
    EXPECT_EQ(test_support::allocationsOnThisThread(), before);
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(call) << "moved from";
}

TEST(StoredCall, ALargeCallableGoesToTheHeapAndStillRuns) {
    std::array<int, 32> big{};
    big[31] = 7;
    int seen = 0;
    const auto before = test_support::allocationsOnThisThread();
    StoredCall call([big, &seen] { seen = big[31]; });
    if (test_support::allocationCountingAvailable()) {
        EXPECT_EQ(test_support::allocationsOnThisThread(), before + 1);
    }
    StoredCall moved = std::move(call);
    moved();
    EXPECT_EQ(seen, 7);
}

TEST(StoredCall, EmptyCallablesMakeAnEmptyCall) {
    void (*none)() = nullptr;
    EXPECT_FALSE(StoredCall());
    EXPECT_FALSE(StoredCall(nullptr));
    EXPECT_FALSE(StoredCall(std::function<void()>()));
    EXPECT_FALSE(StoredCall(none));
    StoredCall empty;
    empty();  // does nothing
    EXPECT_TRUE(StoredCall(std::function<void()>([] {})));
}

// Each capture is destroyed exactly once, whether it sits inline or on the heap, through moves,
// assignment over a held call, and destruction.
TEST(StoredCall, CapturesLiveAsLongAsTheCallThatHoldsThem) {
    auto small = std::make_shared<int>(1);
    auto large = std::make_shared<int>(2);
    std::array<char, 64> padding{};
    {
        StoredCall a([small] { (void)small; });
        StoredCall b([large, padding] { (void)large, (void)padding; });
        EXPECT_EQ(small.use_count(), 2);
        EXPECT_EQ(large.use_count(), 2);
        StoredCall c = std::move(a);
        StoredCall d = std::move(b);
        EXPECT_EQ(small.use_count(), 2);
        EXPECT_EQ(large.use_count(), 2);
        c = std::move(d);  // drops the small capture, takes the large one
        EXPECT_EQ(small.use_count(), 1);
        EXPECT_EQ(large.use_count(), 2);
    }
    EXPECT_EQ(large.use_count(), 1);
}

}  // namespace
