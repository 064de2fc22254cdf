#pragma once
// The X server's own pointer, moved and clicked through the XTEST extension, so a click reaches a
// window the way a player's mouse does: the server picks the window under the pointer and SDL reads
// the event from its connection like any other.
#include <memory>
#include <optional>
#include <string>

namespace window_test {

class XPointer {
public:
    // None when there is no X display to talk to or it lacks XTEST.
    static std::unique_ptr<XPointer> open();
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // Finds this process's mapped top-level window of that title (several test programs may share
    // one virtual screen); false when there is none.
    bool attach(const std::string& windowTitle);
    // The X window attach found; 0 before.
    unsigned long window() const;

    // Raises the window, puts the pointer on (x, y) of it, in window points, and makes sure that
    // the window is the one under the pointer; false when another window keeps covering that place.
    bool moveTo(int x, int y);
    // The left button; the server sends the release to the window that took the press.
    void press();
    void release();
    // Moves the pointer to the screen's corner, off every test window (they open centred).
    void park();

private:
    struct Connection;
    explicit XPointer(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace window_test
