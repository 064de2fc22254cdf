#include "app/game_session.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/startup_measure.h"
#include "engine/driver/scripted_driver.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/platform/sdl_event_source.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/ui_component_types.h"
#include "services/ads/ad_networks.h"
#include "src/core/game_ctrl.h"
#include "src/foundation/device_access.h"
#include "src/game_setup.h"
#include "src/platform/desktop_url_opener.h"
#include "src/ui/main_ui.h"

namespace app {

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() = default;

bool GameSession::start(std::ostream& errors) {
    using namespace engine;
    core::EngineConfig config;
    config.clockMode =
        options_.headless || options_.fixedClock ? time::ClockMode::Fixed : time::ClockMode::Real;
    config.seed = options_.seed;
    engine_ = std::make_unique<core::Engine>(config);

    auto& storage = engine_->service<storage::StorageService>();
    storage.open(storage::DataFolders::choose(
        options_.dataDir ? std::optional<std::filesystem::path>(*options_.dataDir) : std::nullopt));
    for (const auto& [key, value] : options_.settings) storage.settings().setInt(key, value);
    for (const std::string& assignment : options_.adNetworkSettings) {
        std::string why;
        engine_->service<services::ads::AdNetworks>().addOverride(assignment, why);  // checked when parsed
    }

    auto& resources = engine_->service<resources::ResourceService>();
    if (!resources.open(options_.resourcesDir ? std::optional<std::filesystem::path>(*options_.resourcesDir)
                                              : std::nullopt)) {
        errors << "ravogame: the game's resources folder was not found; give it with --resources DIR\n";
        return false;
    }
    engine_->service<ui::SpriteSource>().setResources(resources.store());

    auto& display = engine_->service<platform::Display>();
    if (options_.headless) {
        display.openOffscreen(options_.screenWidth, options_.screenHeight);
    } else {
        engine_->service<platform::SdlEventSource>();
        if (!display.openWindow("RavoGame", options_.screenWidth, options_.screenHeight,
                                options_.softwareRenderer)) {
            errors << "ravogame: no display to open a window on; run with --headless to play without one\n";
            return false;
        }
    }
    engine_->service<input::InputState>();
    engine_->service<ui::EventSystem>();
    engine_->service<input::GestureRecognizers>();
    engine_->service<tween::TweenService>();

    // Links open on the desktop only for a player at a window; headless runs log that they cannot.
    if (!options_.headless)
        engine_->service<game::foundation::DeviceAccess>().setUrlOpener(
            std::make_shared<game::platform::DesktopUrlOpener>());

    ui::registerComponentTypes();
    game::GameSetup setup;
    setup.language = options_.language;
    setup.channel = options_.channel;
    setup.debug = options_.debug;
    setup.intro = options_.intro.value_or(!options_.headless);
    if (!game::setUpGame(*engine_, setup, errors)) return false;
    return true;
}

int GameSession::run(std::ostream& errors) {
    if (options_.scriptFile) return runScript(errors);
    return runLoop();
}

int GameSession::runLoop() {
    while (!engine_->quitRequested()) {
        engine_->step();
        // The frame just drawn is what a tap in the next frame's input phase lands on.
        if (options_.printStartup && mainMenuTakesInput()) {
            firstInteractiveMenuFrameAt_ = secondsSinceBoot();
            break;
        }
        if (options_.quitAfterFrames &&
            game::mainSceneFrames(*engine_) >= static_cast<uint64_t>(*options_.quitAfterFrames))
            break;
        engine_->clock().waitForNextFrame();
    }
    return 0;
}

bool GameSession::mainMenuTakesInput() {
    auto* ctrl = engine_->findFirstActive<game::core::GameCtrl>();
    if (!ctrl || ctrl->gameState != game::core::GameState::MainUI) return false;
    auto* menu = engine_->findFirstActive<game::ui::MainUI>();
    engine::ui::Button* play = menu && menu->IsShow() ? menu->playBtn.get() : nullptr;
    if (!play || !play->isActiveAndEnabled() || !play->interactable()) return false;
    if (play->onClick().codeListenerCount() + play->onClick().sceneListenerCount() == 0) return false;
    auto* rect = play->sceneObject().getComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    engine::core::SceneObject* hit =
        engine_->service<engine::ui::EventSystem>().hitTest(rect->screenCentre());
    return hit && (hit == &play->sceneObject() || hit->isDescendantOf(play->sceneObject()));
}

int GameSession::runScript(std::ostream& errors) {
    std::string text;
    if (*options_.scriptFile == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
    } else {
        std::ifstream in(*options_.scriptFile, std::ios::binary);
        if (!in) {
            errors << "ravogame: cannot read script " << *options_.scriptFile << '\n';
            return 2;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    auto parsed = engine::driver::Script::parse(text);
    if (auto* bad = std::get_if<engine::driver::ScriptError>(&parsed)) {
        errors << "script line " << bad->line << ": " << bad->message << '\n';
        return 2;
    }
    engine::driver::ScriptedDriver driver(*engine_, game::driverHooks(*engine_));
    engine_->step();  // the script starts after the first frame of the first scene
    int status = driver.run(std::get<engine::driver::Script>(parsed), errors);
    if (options_.reportFile) {
        std::ofstream out(*options_.reportFile, std::ios::binary | std::ios::trunc);
        out << driver.report().dump(2) << '\n';
        if (!out) {
            errors << "ravogame: cannot write report " << *options_.reportFile << '\n';
            return status ? status : 1;
        }
    }
    return status;
}

}  // namespace app
