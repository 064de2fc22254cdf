// The play-time SDK's debug keys in a real window, pressed through the X server's keyboard: F10 to
// F12 show the SDK's toasts, and F9 (leave the game) ends the run as closing the window does.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_window.h"
#include "e2e/window_with_pointer.h"
#include "e2e/x_keyboard.h"
#include "engine/device/toasts.h"

using window_test::GameWindow;
using window_test::TestFolder;
using window_test::XKeyboard;

namespace {

TEST(PlayTimeKeysClickWindow, FunctionKeysShowTheSdksToastsAndF9EndsTheRun) {
    TestFolder folder;
    OPEN_WINDOW_WITH_POINTER(window, folder, window_test::windowOptions(folder, "English"));
    GameWindow& game = *window.game;
    auto keyboard = XKeyboard::open();
    ASSERT_TRUE(keyboard);
    ASSERT_TRUE(keyboard->focus(window.pointer->window())) << "the game's window does not take the focus";
    ASSERT_TRUE(game.stepUntilState("MainUI", 90));
    auto& toasts = game.engine().service<engine::device::Toasts>();

    const struct {
        const char* key;
        const char* toast;
    } kToastKeys[] = {
        {"F10", "青少年模式已关闭"}, {"F11", "青少年模式已开启"}, {"F12", "游戏未设置找回密码联系方式"}};
    for (const auto& [key, toast] : kToastKeys) {
        ASSERT_TRUE(keyboard->tap(key));
        EXPECT_TRUE(game.stepUntil([&] { return toasts.showing() == toast; }, 90))
            << key << ": the toast shows \"" << toasts.showing() << "\"";
        EXPECT_FALSE(game.engine().quitRequested()) << key;
    }

    ASSERT_TRUE(keyboard->tap("F9"));
    EXPECT_TRUE(game.stepUntil([&] { return game.engine().quitRequested(); }, 90))
        << "F9 did not end the run";
}

}  // namespace
