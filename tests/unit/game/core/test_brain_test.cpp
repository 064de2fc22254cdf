/*
 * Loads a scene with a single component from JSON and checks that its level type is logged in the
 * first engine step, not during loading.
 */
#include "src/core/test_brain.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "unit/game/support/screens_test_support.h"

namespace {

TEST(TestBrainTest, WritesItsAuthoredLevelTypeBeforeItsFirstFrame) {
    // Types are registered first, since the scene names its component by type.
    screens_test::registerScreenTypes();
    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
    game.resources.write("Scenes/Brain.json", R"({"roots": [{"name": "TestBrain", "components": [
        {"type": "TestBrain", "fields": {"levelType": "LevelGun"}}]}]})");
    game.engine.service<engine::resources::ResourceService>().registerSceneFile("Brain");
    engine::log::Capture log;
    game.engine.loadScene("Brain");
    EXPECT_TRUE(log.texts().empty());
    game.engine.step();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"LevelGun"});
}

}  // namespace
