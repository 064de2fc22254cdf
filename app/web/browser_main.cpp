// The browser's program: the game on the page's canvas. The page calls back once per display refresh
// (requestAnimationFrame); a game frame is stepped whenever one is due at 30 a second, and the
// callback never waits. A hidden page pauses the loop and the clock's wait starts afresh when it shows.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/main_menu_ready.h"
#include "app/web/browser_probe.h"
#include "engine/device/device.h"
#include "engine/device/web/web_link_opener.h"
#include "engine/log/log.h"
#include "engine/time/frame_pacer.h"

namespace {

// Seconds on the page's clock (performance.now), whose start is the navigation's.
EM_JS(void, ravo_mark_menu_ready, (), {
    Module.ravoMenuReadyAt = performance.now();
    console.log('first interactive main-menu frame at ' + Math.round(Module.ravoMenuReadyAt) + ' ms');
});

struct BrowserGame {
    std::unique_ptr<app::GameSession> session;
    engine::time::FramePacer pacer{30};
    bool menuReady = false;

    void frame(double seconds) {
        if (!pacer.stepDue(seconds)) return;
        session->engine().step();
        if (!menuReady && app::mainMenuTakesInput(session->engine())) {
            menuReady = true;
            ravo_mark_menu_ready();
        }
    }
};

BrowserGame* game = nullptr;

EM_BOOL onAnimationFrame(double milliseconds, void*) {
    game->frame(milliseconds / 1000.0);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        game->pacer.pause();
    else
        game->pacer.resume();
    return EM_FALSE;
}

}  // namespace

int main() {
    app::Options options;
    options.resourcesDir = "/resources";
    // The logo video plays only on the desktop.
    options.intro = false;
    engine::log::info("video: the intro is skipped in the browser");
    game = new BrowserGame;  // lives as long as the page
    game->session = std::make_unique<app::GameSession>(options);
    if (!game->session->start(std::cerr)) return 1;
    game->session->engine().service<engine::device::Device>().setLinkOpener(
        std::make_shared<engine::device::WebLinkOpener>());
    app::exposeProbes(game->session->engine());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
