#pragma once
// A headless main scene for the level flow: the game controller, level manager, sound and language
// services, the UI controller with the real main menu, play, result and penalty-text templates, and
// eleven stand-in levels that follow the level contract (the first valid input starts the clock).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_component_types.h"
#include "src/ads/sdk_manager.h"
#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_base.h"
#include "src/core/level_flow_components.h"
#include "src/core/level_manager.h"
#include "src/core/main.h"
#include "src/foundation/foundation_components.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/platform/analytics.h"
#include "src/ui/hud_text.h"
#include "src/ui/main_ui.h"
#include "src/ui/play_ui.h"
#include "src/ui/result_ui.h"
#include "src/ui/ui_components.h"
#include "src/ui/ui_ctrl.h"
#include "unit/game/support/game_test_support.h"
#include "unit/support/pointer_steps.h"

namespace flow_test {

using game::core::GameState;
using game::core::LevelType;

// A level that keeps to the contract: each valid input first starts the clock when it is not running,
// then scores one point. It counts how the controller drives it.
class FlowTestLevel : public game::core::LevelBase {
public:
    int resets = 0;
    int starts = 0;
    int activations = 0;

    void ResetLevel() override {
        LevelBase::ResetLevel();
        ++resets;
    }
    void StartLevel() override { ++starts; }
    void Input() {
        game::core::LevelManager* levels = game::core::LevelManager::Instance();
        if (!levels->isPlaying) levels->UpdateLevelTime();
        ++score;
    }

protected:
    void onEnabled() override { ++activations; }
};

// Keeps every analytics event the game sends.
class RecordingAnalytics : public game::platform::AnalyticsBackend {
public:
    void send(const game::platform::AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<game::platform::AnalyticsEvent> events;
};

inline void registerFlowTestTypes() {
    auto& types = engine::core::ComponentTypes::global();
    engine::ui::registerComponentTypes(types);
    game::foundation::registerFoundationComponents();
    game::foundation::SoundManager::describe(types);
    game::core::Main::describe(types);
    game::ui::registerUiComponents(types);
    game::ui::PlayUI::describe(types);
    game::ui::ResultUI::describe(types);
    game::ui::HUDText::describe(types);
    game::core::registerLevelFlowComponents(types);
    auto level = types.add<FlowTestLevel>("FlowTestLevel");
    game::core::LevelBase::describeLevelFields(level);
}

inline nlohmann::json flowScene() {
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json levelRefs = nlohmann::json::object();
    const auto& names = engine::core::EnumNames<LevelType>::names();
    static constexpr const char* kFields[] = {
        "levelClickOnTheButton", "levelBlewBalloon", "levelEggs",       "level4Boxs",
        "levelNumber",           "levelClock",       "levelFastNumber", "levelSameColor",
        "levelSmall2Big",        "levelGun",         "levelBig2Small"};
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name(names[i]);
        levels.push_back({{"name", name}, {"active", false}, {"components", {{{"type", "FlowTestLevel"}}}}});
        levelRefs[kFields[i]] = {{"ref", "Levels/" + name}};
    }
    return {
        {"roots",
         {{{"name", "Managers"},
           {"children",
            {{{"name", "GameCtrl"}, {"components", {{{"type", "GameCtrl"}}}}},
             {{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}, {"fields", levelRefs}}}}},
             {{"name", "Localization"}, {"components", {{{"type", "Localization"}}}}},
             {{"name", "UICtrl"},
              {"components",
               {{{"type", "UICtrl"},
                 {"fields",
                  {{"mainUI", {{"ref", "Canvas/MainUI"}}},
                   {"playUI", {{"ref", "Canvas/PlayUI"}}},
                   {"resultUI", {{"ref", "Canvas/ResultUI"}}},
                   {"hudText", {{"ref", "Canvas/HUDText"}}}}}}}}}}}},
          {{"name", "Levels"}, {"children", levels}},
          {{"name", "Canvas"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
           {"children",
            {{{"name", "MainUI"}, {"template", "UI/Panel/MainUI"}},
             {{"name", "PlayUI"}, {"template", "UI/Panel/PlayUI"}},
             {{"name", "ResultUI"}, {"template", "UI/Panel/ResultUI"}},
             {{"name", "HUDText"}, {"template", "UI/Item/HUDText"}}}}},
          // The services that survive scene loads, on a root of their own.
          {{"name", "Services"},
           {"children",
            {{{"name", "Main"},
              {"components", {{{"type", "Main"}, {"fields", {{"isDebug", true}, {"showVersion", "1.0"}}}}}}},
             {{"name", "SoundManager"}, {"components", {{{"type", "SoundManager"}}}}}}}}}}};
}

// The running game: built from the scene above and stepped past its first frame, where the game
// controller sets up the flow and shows the main menu.
class FlowGame {
public:
    explicit FlowGame(game::core::EChannelType channel = game::core::EChannelType::HYKB) {
        engine::log::setEnabled(true);
        registerFlowTestTypes();
        game::core::Main::SetAuthoredChannel(channel);
        game::core::Main::SetAuthoredDebug(true);
        base.useProjectResources();
        engine().service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
        engine().service<engine::ui::EventSystem>();
    }
    ~FlowGame() {
        game::core::Main::SetAuthoredChannel(std::nullopt);
        game::core::Main::SetAuthoredDebug(std::nullopt);
    }

    // Loads the scene with the settings as the test left them, and runs the first frame.
    void start() {
        const nlohmann::json document = flowScene();
        auto& loader = engine().service<engine::resources::ResourceService>().loader();
        engine().registerScene("Flow", [&loader, document](engine::core::Scene& scene) {
            return loader.buildSceneFromJson(scene, document, "Flow");
        });
        ASSERT_TRUE(engine().loadScene("Flow"));
        game::foundation::Localization::Instance()->SetLanguage("English");
        game::platform::Analytics::Instance()->SetBackend(analytics);
        engine().step();
    }

    engine::core::Engine& engine() { return base.engine; }
    engine::storage::SettingsStore& settings() { return base.settings(); }
    game::core::LevelManager& levels() { return *game::core::LevelManager::Instance(); }
    GameState state() { return game::core::GameCtrl::Instance()->gameState; }
    game::ui::PlayUI& play() { return *game::ui::UICtrl::Instance()->playUI.get(); }
    game::ui::ResultUI& result() { return *game::ui::UICtrl::Instance()->resultUI.get(); }
    game::ui::MainUI& menu() { return *game::ui::UICtrl::Instance()->mainUI.get(); }
    game::ui::HUDText& hud() { return *game::ui::UICtrl::Instance()->hudText.get(); }
    FlowTestLevel& level(LevelType type) {
        return *engine().findPath("Levels/" + game::core::enumName(type))->getComponent<FlowTestLevel>();
    }
    FlowTestLevel& current() { return static_cast<FlowTestLevel&>(*levels().LevelBase()); }
    const std::vector<std::string>& adCalls() { return game::ads::SDKManager::Instance()->callLog(); }

    // The attempt at sequence index `index`, as the level select starts it: the main menu has gone
    // by then.
    void startLevel(int index) {
        menu().Hide();
        levels().StartLevel(index, levels().levelSequence.at(static_cast<size_t>(index)));
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) engine().step();
    }
    // Steps until the result screen is up; false when it does not open within `limit` frames.
    bool stepUntilResult(int limit = 100) {
        for (int i = 0; i < limit && !result().IsShow(); ++i) engine().step();
        return result().IsShow();
    }
    // A finger pressed and lifted on the middle of the button, through the UI event system.
    void tap(const engine::core::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        test_support::tapWidget(engine(), button->sceneObject());
    }
    // Names of the clips the sound service has started and that still play.
    std::vector<std::string> playingClips() {
        std::vector<std::string> names;
        for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels)
            if (channel && channel->isPlaying() && channel->clip()) names.push_back(channel->clip()->name());
        return names;
    }

    game_test::GameTestEngine base;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace flow_test
