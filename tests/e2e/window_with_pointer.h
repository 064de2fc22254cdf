#pragma once
// The game's window with the X server's pointer attached to it, for tests that click as a player does.
// OPEN_WINDOW_WITH_POINTER opens both in a test body: the test skips where there is no display or no
// XTEST, and fails when the game does not start or its window is not on the X screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/game_window.h"
#include "e2e/x_pointer.h"

namespace window_test {

struct WindowWithPointer {
    std::unique_ptr<GameWindow> game;
    std::unique_ptr<XPointer> pointer;
    std::string skipReason;  // empty when the test can run here
    std::string failure;     // empty when the window is up with the pointer on it
};

WindowWithPointer openWindowWithPointer(const TestFolder& folder, const app::Options& options);

}  // namespace window_test

#define OPEN_WINDOW_WITH_POINTER(name, folder, options)                                            \
    window_test::WindowWithPointer name = window_test::openWindowWithPointer((folder), (options)); \
    if (!name.skipReason.empty()) GTEST_SKIP() << name.skipReason;                                 \
    ASSERT_TRUE(name.failure.empty()) << name.failure
