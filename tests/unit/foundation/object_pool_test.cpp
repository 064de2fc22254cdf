/*
 * Checks a static pool that stores shared objects by type: the order in which they come out again,
 * and when a fresh one is made instead. The stores outlive a single test and Shell serves three of
 * them, so each test takes out or releases whatever it put in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "src/foundation/object_pool.h"

using game::foundation::Core::ObjectPool;

namespace {

// Types of their own, so that the process-wide pool starts empty for each test.
struct Shell {
    int id = 0;
};
struct Spark {
    int id = 0;
};

// The last one in comes out first. Once the store is empty, Take makes a default object, so its id
// is 0 and not 1 or 2.
TEST(PoolCoreObjectPool, TakeGivesTheLastReturnedFirstThenFreshOnes) {
    auto a = std::make_shared<Shell>(Shell{1});
    auto b = std::make_shared<Shell>(Shell{2});
    ObjectPool::Return(a);
    ObjectPool::Return(b);
    EXPECT_EQ(ObjectPool::Take<Shell>(), b);
    EXPECT_EQ(ObjectPool::Take<Shell>(), a);
    auto fresh = ObjectPool::Take<Shell>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->id, 0);
}

TEST(PoolCoreObjectPool, ReturnIgnoresNoneAndReleaseAllEmptiesOneClass) {
    ObjectPool::Return(std::shared_ptr<Spark>());
    EXPECT_EQ(ObjectPool::StoredCount<Spark>(), 0u);
    ObjectPool::Return(std::make_shared<Spark>());
    ObjectPool::Return(std::make_shared<Spark>());
    auto shell = std::make_shared<Shell>();
    ObjectPool::Return(shell);
    ObjectPool::ReleaseAll<Spark>();
    EXPECT_EQ(ObjectPool::StoredCount<Spark>(), 0u);
    EXPECT_EQ(ObjectPool::Take<Shell>(), shell);
}

// Each return is stored as an entry of its own, so a caller must return an object once if it is to
// have a single user afterwards.
TEST(PoolCoreObjectPool, ReturningTwiceHandsTheSameObjectOutTwice) {
    auto a = std::make_shared<Shell>();
    ObjectPool::Return(a);
    ObjectPool::Return(a);
    EXPECT_EQ(ObjectPool::Take<Shell>(), a);
    EXPECT_EQ(ObjectPool::Take<Shell>(), a);
}

TEST(PoolCoreObjectPool, PooledListsComeBackEmpty) {
    auto ints = ObjectPool::TakeListInt();
    ints->assign({1, 2, 3});
    ObjectPool::Return(ints);
    auto again = ObjectPool::TakeListInt();
    EXPECT_EQ(again, ints);
    EXPECT_TRUE(again->empty());

    auto longs = ObjectPool::TakeListLong();
    longs->push_back(int64_t{1} << 40);
    ObjectPool::Return(longs);
    EXPECT_TRUE(ObjectPool::TakeListLong()->empty());
}

}  // namespace
