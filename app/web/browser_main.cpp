// The browser's program: the game on the page's canvas. The page calls back once per display refresh
// (requestAnimationFrame); a game frame is stepped whenever one is due at 30 a second, and the
// callback never waits. A hidden page pauses the loop; when it shows again the next refresh steps.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/main_menu_ready.h"
#include "app/web/browser_probe.h"
#include "app/window_devices.h"
#include "engine/core/engine.h"
#include "engine/device/network_reachability.h"
#include "engine/device/null/null_network_reachability.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/display.h"
#include "engine/platform/event_source.h"
#include "engine/resources/config_store.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "engine/time/frame_pacer.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/ui_component_types.h"
#include "src/game_setup.h"

namespace {

// The page's clock (performance.now) starts with the navigation. The page then fetches the rest of
// the resources (index.html: Module.ravoMenuReady).
EM_JS(void, ravo_mark_menu_ready, (), {
    Module.ravoMenuReadyAt = performance.now();
    console.log('first interactive main-menu frame at ' + Math.round(Module.ravoMenuReadyAt) + ' ms');
    if (Module.ravoMenuReady) Module.ravoMenuReady();
});

// The page packs the resources the game opens up to its first interactive main menu apart from the
// rest, which arrive after it. Until they are in, the first press of a finger, button or key holds
// the game: no frame is stepped (as for a hidden page), so nothing the press would open is asked for
// before it is there, and the events wait in their queue. The page shows its spinner meanwhile. A
// page that says nothing of a rest package (Module.ravoRestReady unset) has it all.
EM_JS(int, ravo_hold_for_rest, (), {
    return Module.ravoRestReady === false && Module.ravoPressedBeforeRest === true ? 1 : 0;
});
EM_JS(void, ravo_show_waiting, (int on), {
    if (Module.ravoWaiting) Module.ravoWaiting(!!on);
});

struct BrowserGame {
    std::unique_ptr<engine::core::Engine> engine;
    engine::time::FramePacer pacer{30};
    bool menuReady = false;
    bool holding = false;
    bool hidden = false;

    bool start();
    void frame(double seconds) {
        if (ravo_hold_for_rest()) {
            if (!holding) {
                holding = true;
                pacer.pause();
                ravo_show_waiting(1);
            }
            return;
        }
        if (holding) {
            holding = false;
            if (!hidden) pacer.resume();
            ravo_show_waiting(0);
        }
        if (!pacer.stepDue(seconds)) return;
        engine->step();
        if (!menuReady && app::mainMenuTakesInput(*engine)) {
            menuReady = true;
            ravo_mark_menu_ready();
        }
    }
};

bool BrowserGame::start() {
    using namespace engine;
    core::EngineConfig config;
    config.clockMode = time::ClockMode::Real;
    engine = std::make_unique<core::Engine>(config);
    engine->service<storage::StorageService>().open(storage::DataFolders::choose(std::nullopt));

    auto& resources = engine->service<resources::ResourceService>();
    // Packed with the program; a page without them is a broken build.
    if (!resources.open(std::filesystem::path("/resources"))) {
        std::cerr << "ravogame: the game's resources are missing from the page's data\n";
        return false;
    }
    engine->service<ui::SpriteSource>().setResources(resources.store());
    engine->service<net::HttpClient>().setLimits(
        net::configuredLimits(engine->service<resources::ConfigStore>()));
    // The store's start-up checks and gift codes talk to the store's servers, which a page of another
    // origin cannot reach: the browser plays as a device without a network.
    engine->service<device::NetworkReachabilityService>().setBackend(
        std::make_shared<device::NullNetworkReachability>(false));

    engine->service<platform::EventSource>();
    if (!engine->service<platform::Display>().openWindow(RAVO_PRODUCT_NAME, 0, 0, false)) return false;
    engine->service<input::InputState>();
    engine->service<ui::EventSystem>();
    engine->service<input::GestureRecognizers>();
    engine->service<tween::TweenService>();
    app::attachWindowDevices(*engine);

    ui::registerComponentTypes();
    // The game opens on the logo video as on the desktop: the page streams its WebM copy.
    return game::setUpGame(*engine, game::GameSetup{}, std::cerr);
}

BrowserGame* running = nullptr;

EM_BOOL onAnimationFrame(double milliseconds, void*) {
    // An exception out of this callback would end the page's loop for good: one error line instead.
    try {
        running->frame(milliseconds / 1000.0);
    } catch (const std::exception& e) {
        engine::log::error(std::string("frame: ") + e.what());
    }
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    running->hidden = event->hidden;
    if (event->hidden)
        running->pacer.pause();
    else if (!running->holding)
        running->pacer.resume();
    return EM_FALSE;
}

}  // namespace

int main() {
    running = new BrowserGame;  // lives as long as the page
    if (!running->start()) return 1;
    app::exposeProbes(*running->engine);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
