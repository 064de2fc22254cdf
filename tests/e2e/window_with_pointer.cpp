/*
 * Opens the game first and the pointer second, because attaching searches the screen for a window
 * that the game must already have put there. Each early return fills exactly one of the two reason
 * strings and leaves the later steps undone.
 */
#include "e2e/window_with_pointer.h"

namespace window_test {

WindowWithPointer openWindowWithPointer(const TestFolder& folder, const app::Options& options) {
    WindowWithPointer window;
    window.game = std::make_unique<GameWindow>(folder, options);
    if (window.game->noDisplay()) {
        window.skipReason = "SDL finds no display";
        return window;
    }
    if (!window.game->started()) {
        window.failure = std::string("the game did not start: ").append(window.game->errors());
        return window;
    }
    window.pointer = XPointer::open();
    if (!window.pointer) {
        window.skipReason = "the display is not an X server with XTEST";
        return window;
    }
    if (!window.pointer->attach(kWindowTitle)) window.failure = "the game's window is not on the X screen";
    return window;
}

}  // namespace window_test
