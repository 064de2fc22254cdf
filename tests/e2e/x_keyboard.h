#pragma once
// The X server's own keyboard, pressed through the XTEST extension: the server sends the key events to
// the window that has the input focus, and SDL makes keys and typed text of them as it does for a
// player's keyboard.
#include <memory>
#include <string>

namespace window_test {

class XKeyboard {
public:
    // None when there is no X display to talk to or it lacks XTEST.
    static std::unique_ptr<XKeyboard> open();
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // Gives the input focus to the X window; false when the server does not take it.
    bool focus(unsigned long window);
    // Presses and releases each character's key, with Shift for capitals: letters, digits and "-".
    // False for a character without a key of its own on the server's keymap.
    bool type(const std::string& text);
    // Presses and releases one key by its X name ("Return", "Escape", "BackSpace", "s").
    bool tap(const std::string& keyName);

private:
    struct Connection;
    explicit XKeyboard(std::unique_ptr<Connection> connection);
    bool tapKeysym(unsigned long keysym, bool shift);
    std::unique_ptr<Connection> x_;
};

}  // namespace window_test
