/*
 * Brings the game up on an engine and gives the driver its view of the running game. setUpGame
 * registers the component types, applies the command's overrides, declares the scenes, creates the
 * application controller and loads the first scene, stopping with a message at the first step that
 * fails. Building the main scene stamps the frame count in MainSceneClock, and mainSceneFrames
 * measures from that stamp. The hooks look up live objects on each call, so they keep working
 * across scene changes.
 */
#include "src/game_setup.h"

#include <ostream>

#include "engine/device/device.h"
#include "engine/resources/resource_service.h"
#include "services/ads/ad_networks.h"
#include "services/fcm/simulated_fcm_sdk.h"
#include "src/ads/sdk_manager.h"
#include "src/core/application_components.h"
#include "src/core/channel_type.h"
#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_flow_components.h"
#include "src/core/level_manager.h"
#include "src/core/main.h"
#include "src/foundation/foundation_components.h"
#include "src/foundation/sound_manager.h"
#include "src/levels/balloon_eggs_components.h"
#include "src/levels/colour_number_components.h"
#include "src/levels/level_components.h"
#include "src/levels/rotation_gun_components.h"
#include "src/platform/hykb_manager.h"
#include "src/platform/platform_components.h"
#include "src/ui/dialog_components.h"
#include "src/ui/ui_components.h"

namespace game {
namespace {

// Where the main scene's frame count starts; kept per engine run.
struct MainSceneClock : engine::core::EngineService {
    explicit MainSceneClock(engine::core::Engine&) {}
    // Empty until the main scene is first built, which tells "not loaded yet" apart from "loaded
    // at frame 0".
    std::optional<uint64_t> loadedAtFrame;
};

// The simulated networks' requests and events so far, in order.
nlohmann::json adEventsReport(engine::core::Engine& engine) {
    // Made an array from the start, so a run without ad networks reports an empty list and not
    // null.
    nlohmann::json events = nlohmann::json::array();
    if (auto* networks = engine.findService<services::ads::AdNetworks>())
        for (const auto& e : networks->journal().entries())
            events.push_back({{"frame", e.frame},
                              {"network", e.network},
                              {"format", services::ads::formatName(e.format)},
                              {"event", services::ads::eventName(e.event)}});
    return events;
}

}  // namespace

// Must run before any scene or stored object is built, which is why setUpGame calls it first.
void registerGameComponentTypes() {
    auto& types = engine::core::ComponentTypes::global();
    foundation::registerFoundationComponents();
    foundation::SoundManager::describe(types);
    ads::SDKManager::describe(types);
    core::registerLevelFlowComponents(types);
    core::registerApplicationComponents(types);
    ui::registerUiComponents(types);
    ui::registerDialogComponents(types);
    levels::registerLevelComponents(types);
    levels::registerLevelComponentsBalloonEggs(types);
    levels::registerLevelComponentsColourNumber(types);
    levels::registerLevelComponentsRotationGun(types);
    platform::registerPlatformComponents(types);
}

// Returns false after writing one line to errors. Steps already done are not undone, so the engine
// should not be run after a failure.
bool setUpGame(engine::core::Engine& engine, const GameSetup& setup, std::ostream& errors) {
    registerGameComponentTypes();

    // The channel and debug choices are static settings of Main, so they are set before the
    // controller is instantiated further down.
    if (setup.channel) {
        const std::optional<core::EChannelType> channel =
            core::enumFromName<core::EChannelType>(*setup.channel);
        if (!channel) {
            errors << "ravogame: unknown channel \"" << *setup.channel << "\" (see --help)\n";
            return false;
        }
        core::Main::SetAuthoredChannel(channel);
    }
    if (setup.debug) core::Main::SetAuthoredDebug(true);
    // Any language other than the two Chinese names, an unknown one included, selects en_US.
    if (setup.language) {
        // The override speaks in locales, as the device does.
        const std::string locale = *setup.language == "Chinese-S"   ? "zh_CN"
                                   : *setup.language == "Chinese-T" ? "zh_TW"
                                                                    : "en_US";
        engine.service<engine::device::Device>().setLanguageOverride(locale);
    }

    auto& resources = engine.service<engine::resources::ResourceService>();
    for (const char* scene : {"Logo"}) resources.registerSceneFile(scene);
    // The main scene is registered with a builder instead of a file so that its start frame can be
    // noted. The builder captures references, so the engine and its resource service must outlive
    // the registration.
    engine.registerScene("Main", [&engine, &resources](engine::core::Scene& scene) {
        // Stamped on each build, so loading the main scene again restarts the count.
        engine.service<MainSceneClock>().loadedAtFrame = engine.clock().frameCount();
        return resources.loader().buildScene(scene, "Scenes/Main");
    });
    // The logo loads the main scene only when it ends, too late to say that it cannot: a broken file
    // would leave the player on the logo for good.
    if (setup.intro && !resources.store().loadJson("Scenes/Main")) {
        errors << "ravogame: the main scene (resources Scenes/Main) could not be loaded "
                  "(see the log above)\n";
        return false;
    }
    // The application controller lives for the whole run, whichever scene comes first.
    if (!resources.instantiate("App/Main")) {
        errors << "ravogame: the application controller (resources App/Main) could not be made\n";
        return false;
    }
    // Both scene names must be registered by now, and the controller already exists when the first
    // scene loads.
    if (!engine.loadScene(setup.intro ? "Logo" : "Main")) {
        errors << "ravogame: the first scene could not be loaded (see the log above)\n";
        return false;
    }
    // Without the intro the store manager (the intro's own scene object) still runs the store checks
    // over the main scene.
    if (!setup.intro) {
        auto* holder = resources.instantiate("App/HYKBManager");
        // One test below covers both failures: the object could not be made, or it lacks the
        // manager component.
        auto* manager = holder ? holder->getComponent<platform::HYKBManager>() : nullptr;
        if (!manager) {
            errors << "ravogame: the store manager (resources App/HYKBManager) could not be made\n";
            return false;
        }
        manager->SkipIntro();
    }
    return true;
}

uint64_t mainSceneFrames(engine::core::Engine& engine) {
    auto& clock = engine.service<MainSceneClock>();
    // Gives 0 while the logo is still up. Afterwards a scene built at frame 120 reports 30 at
    // frame 150.
    if (!clock.loadedAtFrame) return 0;
    return engine.clock().frameCount() - *clock.loadedAtFrame;
}

// The hooks hold the engine by reference, so they must not be called after it is destroyed.
engine::driver::DriverHooks driverHooks(engine::core::Engine& engine) {
    engine::driver::DriverHooks hooks;
    hooks.currentState = [&engine]() -> std::string {
        auto* ctrl = engine.findFirstActive<core::GameCtrl>();
        return ctrl ? core::enumName(ctrl->gameState) : std::string("none");
    };
    // The empty string is returned whatever the code; the effect shows only in what the simulated
    // SDK emits.
    hooks.sdkCallback = [&engine](int code) {
        engine.service<services::fcm::SimulatedFcmSdk>().emit(code, "sdk-callback");
        return std::string();
    };
    hooks.addReportFields = [&engine](nlohmann::json& s) {
        auto* ctrl = engine.findFirstActive<core::GameCtrl>();
        // The report uses null for a missing controller, where currentState answers "none".
        s["gameState"] = ctrl ? nlohmann::json(core::enumName(ctrl->gameState)) : nlohmann::json(nullptr);
        auto* store = engine.findFirstActive<platform::HYKBManager>();
        // Without an active store manager both flags are false, so the keys are present in either
        // case.
        s["storeOverlay"] = store && store->IsOverlayUp();
        s["updateDialog"] = store && store->kbUpdatePanel && store->kbUpdatePanel->IsShow();
        s["ads"] = adEventsReport(engine);
        auto* flow = engine.findFirstActive<core::LevelManager>();
        // Without an active level manager the report ends here, and the keys below, adCalls among
        // them, are left out instead of being null.
        if (!flow) return;
        s["curLevel"] = flow->curLevel;
        s["maxOpenLevel"] = flow->maxOpenLevel;
        s["curLevelTime"] = flow->curLevelTime;
        s["isPlaying"] = flow->isPlaying;
        // There may be a level manager but no current level; the three level fields are then null
        // while the progress fields keep their values.
        core::LevelBase* level = flow->LevelBase();
        s["levelType"] = level ? nlohmann::json(core::enumName(level->levelType)) : nlohmann::json(nullptr);
        s["score"] = level ? nlohmann::json(level->score) : nlohmann::json(nullptr);
        s["targetScore"] = level ? nlohmann::json(level->targetScore) : nlohmann::json(nullptr);
        if (auto* ads = engine.findFirstActive<ads::SDKManager>()) s["adCalls"] = ads->callLog();
    };
    return hooks;
}

}  // namespace game
