#include "app/game_session.h"

#include <unistd.h>

#include <iostream>

#include "app/main_menu_ready.h"
#include "app/startup_measure.h"
#include "app/window_devices.h"
#include "engine/base/regular_file.h"
#include "engine/device/device.h"
#include "engine/device/network_reachability.h"
#include "engine/device/null/null_network_reachability.h"
#include "engine/driver/scripted_driver.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/display.h"
#include "engine/platform/event_source.h"
#include "engine/resources/config_store.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/ui_component_types.h"
#include "services/ads/ad_networks.h"
#include "services/fcm/simulated_fcm_sdk.h"
#include "services/share/share_plugin.h"
#include "src/core/game_ctrl.h"
#include "src/game_setup.h"

namespace app {

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() {
    if (options_.recordResources) engine::resources::ResourceStore::setFoundObserver(nullptr);
}

void GameSession::noteMenu() {
    if (!options_.recordResources || menuMarked_ || !mainMenuTakesInput(*engine_)) return;
    menuMarked_ = true;
    opened_.emplace_back("# main menu takes input");
}

bool GameSession::writeRecord(std::ostream& errors) {
    if (!options_.recordResources) return true;
    std::string text;
    for (const std::string& line : opened_) text += line + '\n';
    const std::string problem = engine::base::replaceFile(*options_.recordResources, text);
    if (problem.empty()) return true;
    errors << "ravogame: cannot write " << *options_.recordResources << ": " << problem << '\n';
    return false;
}

bool GameSession::start(std::ostream& errors) {
    using namespace engine;
    core::EngineConfig config;
    config.clockMode =
        options_.headless || options_.fixedClock ? time::ClockMode::Fixed : time::ClockMode::Real;
    config.seed = options_.seed;
    engine_ = std::make_unique<core::Engine>(config);
    if (options_.recordResources)
        resources::ResourceStore::setFoundObserver([this](const std::string& path) {
            if (seen_.insert(path).second) opened_.push_back(path);
        });

    auto& storage = engine_->service<storage::StorageService>();
    storage.open(storage::DataFolders::choose(
        options_.dataDir ? std::optional<std::filesystem::path>(*options_.dataDir) : std::nullopt));
    storage.settings().setInts(options_.settings);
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
    auto& configStore = engine_->service<resources::ConfigStore>();
    for (const auto& [key, value] : options_.config) configStore.setOverride(key, value);
    engine_->service<net::HttpClient>().setLimits(net::configuredLimits(configStore));
    // Headless runs (and windows stepped like them) take the network as there: only what the
    // configuration names is ever asked. A player's window asks the machine.
    if (options_.offline || options_.headless || options_.fixedClock)
        engine_->service<device::NetworkReachabilityService>().setBackend(
            std::make_shared<device::NullNetworkReachability>(!options_.offline));

    auto& display = engine_->service<platform::Display>();
    if (options_.headless) {
        display.openOffscreen(options_.screenWidth, options_.screenHeight);
    } else {
        engine_->service<platform::EventSource>();
        if (!display.openWindow(RAVO_PRODUCT_NAME, options_.screenWidth, options_.screenHeight,
                                options_.softwareRenderer)) {
            errors << "ravogame: no display to open a window on; run with --headless to play without one\n";
            return false;
        }
    }
    engine_->service<input::InputState>();
    engine_->service<ui::EventSystem>();
    engine_->service<input::GestureRecognizers>();
    engine_->service<tween::TweenService>();

    // Links open on the desktop only for a player at a window; headless runs log that they cannot. A
    // headless run has no screen to keep awake.
    if (!options_.headless) {
        attachWindowDevices(*engine_);
        // A share goes on as a mail draft, through the window's link opener.
        auto& device = engine_->service<engine::device::Device>();
        engine_->service<services::share::SharePlugin>().setTarget(
            [&device](const std::string& url) { device.openUrl(url); });
        // F9 to F12 send the play-time SDK's callback codes 1000 to 1003, so a developer sees each.
        engine_->service<services::fcm::SimulatedFcmSdk>().enableDebugKeys();
    }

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
    const int status = options_.scriptFile ? runScript(errors) : runLoop();
    if (!writeRecord(errors)) return status ? status : 1;
    return status;
}

int GameSession::runLoop() {
    while (!engine_->quitRequested()) {
        engine_->step();
        // A headless run draws nothing, so the pictures a window would open are only found when the
        // frame is drawn: a recording run draws each frame offscreen as a window would.
        if (options_.recordResources && options_.headless) engine_->service<engine::platform::Display>().capture();
        noteMenu();
        // The frame just drawn is what a tap in the next frame's input phase lands on.
        if (options_.printStartup && mainMenuTakesInput(*engine_)) {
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

int GameSession::runScript(std::ostream& errors) {
    // A script is a few thousand lines; the cap keeps a device or a runaway file from filling memory.
    constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
    const std::string& name = *options_.scriptFile;
    engine::base::FileBytes read = name == "-" ? engine::base::readUpTo(STDIN_FILENO, kMaxScriptBytes)
                                               : engine::base::readRegularFile(name, kMaxScriptBytes);
    if (auto* problem = std::get_if<engine::base::FileProblem>(&read)) {
        errors << "ravogame: cannot read script " << (name == "-" ? "from standard input" : name) << ": "
               << problem->reason << '\n';
        return 2;
    }
    auto parsed = engine::driver::Script::parse(std::move(std::get<std::string>(read)));
    if (auto* bad = std::get_if<engine::driver::ScriptError>(&parsed)) {
        errors << "script line " << bad->line << ": " << bad->message << '\n';
        return 2;
    }
    engine::driver::ScriptedDriver driver(*engine_, game::driverHooks(*engine_));
    engine_->step();  // the script starts after the first frame of the first scene
    int status = driver.run(std::get<engine::driver::Script>(parsed), errors);
    if (options_.reportFile) {
        // Whole or not at all: the earlier report stays until the new one is safely on disk.
        const std::string problem = engine::base::replaceFile(*options_.reportFile, driver.reportText());
        if (!problem.empty()) {
            errors << "ravogame: cannot write report " << *options_.reportFile << ": " << problem << '\n';
            return status ? status : 1;
        }
    }
    return status;
}

}  // namespace app
