/*
 * Drives pools of scene objects in a live scene: a pool that keeps inactive objects under a root
 * of its own, a group that hands out one pool per name beneath its root, and a manager component
 * that sets up three groups. Objects go in through Recycle and come out through Get, and those
 * beyond the pool's bound are destroyed. The tests hold objects in Ref handles, which turn false
 * once the object is gone, to see which survived. Outside a frame a destroy takes effect at once,
 * while inside one it waits for the frame's end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_copier.h"
#include "engine/log/log.h"
#include "src/foundation/pool_manager.h"
#include "src/foundation/scene_object_pool.h"
#include "src/foundation/scene_object_pool_ctrl.h"

using namespace engine::core;
using namespace game::foundation;

namespace {

class PoolTest : public ::testing::Test {
protected:
    // The order of these members matters: the scene comes from the engine and the holder from the
    // scene, and members are initialised in the order of their declaration.
    Engine engine;
    Scene& scene = engine.activeScene();
    SceneObject* holder = scene.createObject("holder");

    // Gives handles instead of raw pointers, because the pools destroy some of these objects and
    // the tests then ask whether they still exist.
    std::vector<Ref<SceneObject>> makeObjects(int n) {
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(scene.createObject("bullet " + std::to_string(i)));
        return out;
    }
};

using PoolSceneObjectPool = PoolTest;

// The size of 10 is not the limit itself: the eleventh object still goes in, and only one that
// meets a store already above the size is destroyed.
TEST_F(PoolSceneObjectPool, KeepsElevenObjectsAndDestroysTheTwelfth) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    EXPECT_EQ(pool.Size(), 10);
    auto objects = makeObjects(12);
    for (auto& o : objects) pool.Recycle(o.get());
    EXPECT_EQ(pool.StoredCount(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(objects[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(objects[11]);
}

TEST_F(PoolSceneObjectPool, SizeBoundsTheStoreAtOneMoreThanItself) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    pool.SetSize(2);
    auto objects = makeObjects(4);
    // With a size of 2, three objects are stored and the fourth is destroyed.
    for (auto& o : objects) pool.Recycle(o.get());
    EXPECT_EQ(pool.StoredCount(), 3u);
    EXPECT_FALSE(objects[3]);
}

TEST_F(PoolSceneObjectPool, RecycledObjectsSleepUnderTheRootKeepingTheirLocalTransform) {
    // Moves the pool's root away from the origin. If Recycle kept the world position, the mover's
    // local x would turn from 3 into -97; it must stay 3.
    holder->setLocalPosition({100, 0, 0});
    SceneObjectPool pool("Bullet", nullptr, holder);
    SceneObject* mover = scene.createObject("mover");
    mover->setLocalPosition({3, 4, 0});
    mover->setLocalScale({2, 2, 2});
    pool.Recycle(mover);
    SceneObject* root = pool.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Bullet");
    EXPECT_EQ(root->parent(), holder);
    EXPECT_EQ(root->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(mover->parent(), root);
    EXPECT_FALSE(mover->activeSelf());
    EXPECT_EQ(mover->localPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(mover->localScale(), (Vec3{2, 2, 2}));
}

// The order is first in, first out, the reverse of ObjectPool.
TEST_F(PoolSceneObjectPool, GetHandsOutTheOldestFirst) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    // An empty store gives null and no new object, so the caller must be ready to make one.
    EXPECT_EQ(pool.Get(), nullptr);
    SceneObject* prototype = scene.createObject("prototype");
    SceneObject* a = ObjectCopier::instantiate(*prototype, scene);
    SceneObject* b = ObjectCopier::instantiate(*prototype, scene);
    pool.Recycle(a);
    pool.Recycle(b);
    SceneObject* first = pool.Get();
    EXPECT_EQ(first, a);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool.Root());  // re-attaching is the caller's business
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), nullptr);
}

// A destroyed object keeps its place in the queue. The first Get uses up that place and gives
// null, the second gives the living object, so a null does not prove that the store is empty.
TEST_F(PoolSceneObjectPool, AStoredObjectDestroyedMeanwhileComesOutAsNone) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    auto objects = makeObjects(2);
    pool.Recycle(objects[0].get());
    pool.Recycle(objects[1].get());
    objects[0]->destroy();
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.Get(), objects[1].get());
}

TEST_F(PoolSceneObjectPool, ReleaseDestroysTheStoreAndTheRootAndANewRootFollows) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    auto objects = makeObjects(2);
    for (auto& o : objects) pool.Recycle(o.get());
    // Held as a handle because Release destroys this root, and the test asks about it afterwards.
    Ref<SceneObject> oldRoot = pool.Root();
    pool.Release();
    EXPECT_FALSE(objects[0]);
    EXPECT_FALSE(objects[1]);
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(pool.StoredCount(), 0u);
    SceneObject* next = scene.createObject("next");
    pool.Recycle(next);
    ASSERT_NE(pool.Root(), nullptr);
    EXPECT_EQ(next->parent(), pool.Root());
    EXPECT_EQ(pool.Root()->parent(), holder);
}

TEST_F(PoolSceneObjectPool, DestroysInsideAFrameHappenAtItsEnd) {
    SceneObjectPool pool("Bullet", nullptr, holder);
    auto objects = makeObjects(12);
    Ref<SceneObject> twelfth;
    // Timer callbacks run inside a frame, which is where destroys are put off. The lambda refers
    // to the test's locals, so it has to run in the steps below, before they go out of scope.
    engine.timers().schedule(0, [&] {
        for (auto& o : objects) pool.Recycle(o.get());
        twelfth = objects[11];
        EXPECT_TRUE(twelfth);  // still there until the frame's deferred destroys
    });
    engine.step();
    engine.step();
    EXPECT_FALSE(twelfth);
    EXPECT_EQ(pool.StoredCount(), 11u);
}

using PoolSceneObjectPoolCtrl = PoolTest;

TEST_F(PoolSceneObjectPoolCtrl, MakesItsRootAndOnePoolPerName) {
    SceneObjectPoolCtrl group("Effect", holder);
    ASSERT_NE(group.Root(), nullptr);
    EXPECT_EQ(group.Root()->name(), "Effect");
    EXPECT_EQ(group.Root()->parent(), holder);
    // An empty name gets null and makes no pool.
    EXPECT_EQ(group.GetPool(""), nullptr);
    auto spark = group.GetPool("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(group.GetPool("Spark"), spark);
    EXPECT_EQ(spark->Name(), "Spark");
    EXPECT_EQ(spark->PoolCtrl(), &group);
    spark->Recycle(scene.createObject("s"));
    EXPECT_EQ(spark->Root()->parent(), group.Root());
}

// The two overloads differ. Given the pool, the group empties it but keeps it under its name;
// given the name, it also forgets the entry, and the next GetPool makes another. The local pointer
// keeps the old pool alive, so the new one can't end up at the same address and spoil the last
// comparison.
TEST_F(PoolSceneObjectPoolCtrl, ReleasingAPoolKeepsItReleasingByNameForgetsIt) {
    SceneObjectPoolCtrl group("Effect", holder);
    auto spark = group.GetPool("Spark");
    Ref<SceneObject> stored = scene.createObject("s");
    spark->Recycle(stored.get());
    group.ReleasePool(spark);
    EXPECT_FALSE(stored);
    EXPECT_EQ(group.GetPool("Spark"), spark);
    group.ReleasePool(std::string("Spark"));
    // A name that was never asked for is passed over and leaves no entry behind.
    group.ReleasePool(std::string("never made"));
    EXPECT_EQ(group.PoolCount(), 0u);
    EXPECT_NE(group.GetPool("Spark"), spark);
}

TEST_F(PoolSceneObjectPoolCtrl, DestroyReleasesEveryPoolAndTheRoot) {
    std::shared_ptr<SceneObjectPool> kept;
    Ref<SceneObject> stored = scene.createObject("s");
    Ref<SceneObject> groupRoot;
    {
        // Lives only in this block, so its destructor runs after Destroy has already released the
        // pools and the root, and before the checks that follow.
        SceneObjectPoolCtrl group("Effect", holder);
        groupRoot = group.Root();
        kept = group.GetPool("Spark");
        group.GetPool("Smoke");
        kept->Recycle(stored.get());
        group.Destroy();
        EXPECT_EQ(group.PoolCount(), 0u);
        EXPECT_EQ(group.Root(), nullptr);
    }
    EXPECT_FALSE(stored);
    EXPECT_FALSE(groupRoot);
    EXPECT_EQ(kept->PoolCtrl(), nullptr);  // the group is gone; the pool does not point into it
}

using PoolManagerTest = PoolTest;

// Instance gives a manager although the test has added none. A scene object of the right name does
// exist, but it is inactive, and Init does not accept it: it logs the error and leaves all three
// groups null.
TEST_F(PoolManagerTest, WithoutItsSceneObjectInitLogsAndMakesNoGroups) {
    PoolManager* manager = PoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    SceneObject* hidden = scene.createObject("PoolManager");
    hidden->setActive(false);
    engine::log::Capture log;
    manager->Init();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"object pool scene object \"PoolManager\" not found"});
    EXPECT_EQ(manager->ModelControler, nullptr);
    EXPECT_EQ(manager->EffectControler, nullptr);
    EXPECT_EQ(manager->UIControler, nullptr);
}

TEST_F(PoolManagerTest, InitMakesTheThreeGroupsOnceAndReleaseDestroysThem) {
    // Placed below the holder, so the group paths checked further on begin with the holder's name.
    SceneObject* root = holder->createChild("PoolManager");
    PoolManager* manager = root->addComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), manager);
    EXPECT_EQ(PoolManager::SceneObjectPoolSize, 10);
    manager->Init();
    EXPECT_EQ(manager->Root(), root);
    ASSERT_NE(manager->ModelControler, nullptr);
    ASSERT_NE(manager->EffectControler, nullptr);
    ASSERT_NE(manager->UIControler, nullptr);
    EXPECT_EQ(manager->ModelControler->Root()->path(), "holder/PoolManager/Model");
    EXPECT_EQ(manager->EffectControler->Root()->path(), "holder/PoolManager/Effect");
    EXPECT_EQ(manager->UIControler->Root()->path(), "holder/PoolManager/UI");
    SceneObjectPoolCtrl* model = manager->ModelControler.get();
    // A repeated Init must keep the groups it finds; making new ones would leave six children
    // under the root and pools in use cut off from the manager.
    manager->Init();
    EXPECT_EQ(manager->ModelControler.get(), model);
    EXPECT_EQ(root->childCount(), 3u);

    Ref<SceneObject> uiRoot = manager->UIControler->Root();
    manager->Release();
    EXPECT_EQ(manager->ModelControler, nullptr);
    EXPECT_EQ(manager->UIControler, nullptr);
    EXPECT_FALSE(uiRoot);
    manager->Init();
    ASSERT_NE(manager->UIControler, nullptr);
    // Still three, which shows that Release took the old group roots out of the scene before the
    // new ones were made.
    EXPECT_EQ(root->childCount(), 3u);
}

}  // namespace
