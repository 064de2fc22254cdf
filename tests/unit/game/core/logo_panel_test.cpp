#include "src/core/logo_panel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "unit/game/support/screens_test_support.h"

namespace {

TEST(LogoPanelTest, LoadsTheNextSceneOnceTheLogoTimeHasPassed) {
    screens_test::registerScreenTypes();
    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
    game.resources.write("Scenes/Logo.json", R"({"roots": [{"name": "LogoPanel", "components": [
        {"type": "LogoPanel", "fields": {"logoDurTime": 1.5, "NextScene": "Next"}}]}]})");
    game.engine.service<engine::resources::ResourceService>().registerSceneFile("Logo");
    game.engine.registerScene("Next", [](engine::core::Scene&) { return true; });
    game.engine.loadScene("Logo");

    game.engine.step();  // the delayed call is made before the first frame
    // 1.5 s is 45 frames at 30 per second: the call is due at the start of the 45th frame after.
    for (int i = 0; i < 44; ++i) game.engine.step();
    EXPECT_EQ(game.engine.activeScene().name(), "Logo");
    game.engine.step();
    EXPECT_EQ(game.engine.activeScene().name(), "Next");
}

}  // namespace
