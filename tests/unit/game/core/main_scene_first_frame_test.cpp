// The shipped main scene on its first frame. Before-first-frame work runs in scene order, so what the
// first frame shows must not depend on which manager the scene data lists first.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "unit/game/support/screens_test_support.h"
#include "src/game_setup.h"
#include "src/ui/main_ui.h"
#include "src/ui/ui_ctrl.h"

namespace {

// One stored switch combined with one scene order. The rows below cover all four combinations, so
// a result that depends on the order fails in one row of a pair.
struct FirstFrameCase {
    int storedSound;  // "SoundRavo": 1 on, 2 muted
    bool soundManagerFirst;
};

class MainSceneFirstFrame : public ::testing::TestWithParam<FirstFrameCase> {
protected:
    // The shipped scene with the sound service put before or after the game controller.
    static nlohmann::json sceneWithOrder(nlohmann::json scene, bool soundManagerFirst) {
        // The scene came in by value, so the edits below touch this copy and not the caller's
        // document.
        nlohmann::json& roots = scene["roots"];
        const auto named = [&roots](const char* name) {
            return std::find_if(roots.begin(), roots.end(),
                                [name](const nlohmann::json& o) { return o.value("name", "") == name; });
        };
        EXPECT_NE(named("SoundManager"), roots.end());
        EXPECT_NE(named("GameCtrl"), roots.end());
        // Copied out before the erase, which destroys the element in the array.
        nlohmann::json sound = *named("SoundManager");
        roots.erase(named("SoundManager"));
        // Looked up only after the erase, because erasing from the array invalidates iterators
        // into it.
        const auto ctrl = named("GameCtrl");
        // Inserting at ctrl puts the service directly before the controller, and at ctrl + 1
        // directly after it. The other roots keep their relative order.
        roots.insert(soundManagerFirst ? ctrl : ctrl + 1, sound);
        return scene;
    }

    // Declared before the engine, so it is destroyed after it.
    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
};

TEST_P(MainSceneFirstFrame, TheSoundIconShowsTheStoredSwitch) {
    const FirstFrameCase c = GetParam();
    screens_test::registerScreenTypes();
    game::registerGameComponentTypes();
    game.useProjectResources();
    // Stored before the scene loads, so the switch is there for whichever manager reads it first.
    game.settings().setInt("SoundRavo", c.storedSound);
    auto& resources = game.engine.service<engine::resources::ResourceService>();
    const std::optional<nlohmann::json> shipped = resources.store().loadJson("Scenes/Main");
    ASSERT_TRUE(shipped);
    const nlohmann::json scene = sceneWithOrder(*shipped, c.soundManagerFirst);
    // The builder runs later, inside loadScene, and keeps its own copy of the edited scene.
    game.engine.registerScene("Main", [&resources, scene](engine::core::Scene& s) {
        return resources.loader().buildSceneFromJson(s, scene, "Main");
    });
    ASSERT_TRUE(game.engine.loadScene("Main"));
    // Just one step: a second frame could correct the icon and hide a wrong first one.
    game.engine.step();

    game::ui::MainUI* menu = game::ui::UICtrl::Instance()->mainUI.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsShow());
    // Of the two icons exactly one may be enabled: 1 gives the open icon, 2 the closed one.
    EXPECT_EQ(menu->soundOpen->enabled(), c.storedSound == 1);
    EXPECT_EQ(menu->soundClose->enabled(), c.storedSound == 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, MainSceneFirstFrame,
                         ::testing::Values(FirstFrameCase{2, false}, FirstFrameCase{2, true},
                                           FirstFrameCase{1, false}, FirstFrameCase{1, true}),
                         [](const auto& row) {
                             // Builds names such as MutedGameCtrlFirst.
                             return std::string(row.param.storedSound == 2 ? "Muted" : "On") +
                                    (row.param.soundManagerFirst ? "SoundServiceFirst" : "GameCtrlFirst");
                         });

}  // namespace
