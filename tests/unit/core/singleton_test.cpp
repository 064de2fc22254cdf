/*
 * Checks how a singleton component is found, created, cached and replaced. Instance() prefers an
 * active component already in the scene and otherwise makes a new object to hold one. Each test
 * builds its own Engine, so an instance remembered from an earlier test's engine must not be
 * handed out again.
 */
#include <gtest/gtest.h>

#include "engine/core/singleton.h"

using namespace engine::core;

namespace test_space {
class Manager : public Singleton<Manager> {
public:
    int value = 0;
};
}  // namespace test_space

using test_space::Manager;

TEST(Singleton, CreatesOneObjectNamedAfterTheFullClassName) {
    Engine engine;
    Manager* a = Manager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), "Singleton of test_space::Manager");
    EXPECT_EQ(Manager::Instance(), a);
    // The repeated Instance() call must not have added a second root object.
    EXPECT_EQ(engine.activeScene().rootCount(), 1u);
}

TEST(Singleton, FindsTheFirstActiveInstanceBeforeCreating) {
    Engine engine;
    SceneObject* inactive = engine.activeScene().createObject("off");
    inactive->setActive(false);
    inactive->addComponent<Manager>();
    auto* authored = engine.activeScene().createObject("GameCtrl")->addComponent<Manager>();
    engine.activeScene().createObject("second")->addComponent<Manager>();
    // The inactive holder is passed over although it was created first, and the last one loses by
    // order.
    EXPECT_EQ(Manager::Instance(), authored);
}

TEST(Singleton, LetsGoOfADestroyedInstanceAndLooksUpAgain) {
    Engine engine;
    Manager* first = Manager::Instance();
    // Destroys the owning object, and the component with it, after Instance() has already returned
    // that component once.
    first->sceneObject().destroy();
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    second->value = 3;  // a dangling cache would write into freed memory here
    EXPECT_EQ(Manager::Instance()->value, 3);
}

TEST(Singleton, AssignmentReplacesTheCache) {
    Engine engine;
    auto* mine = engine.activeScene().createObject("mine")->addComponent<Manager>();
    Manager::Instance();
    Manager::SetInstance(mine);
    EXPECT_EQ(Manager::Instance(), mine);
}
