/*
 * Turns text and key names into X keysyms, and those into faked key presses on a display
 * connection of its own. No key call names a target window, so focus has to succeed first for the
 * keys to arrive where they are meant to.
 */
#include "e2e/x_keyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cctype>

namespace window_test {

// Owns the display, so open's early return without XTEST closes it too; the null check covers an
// XOpenDisplay that failed.
struct XKeyboard::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

XKeyboard::XKeyboard(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

// Defined here because deleting x_ needs the complete Connection, which the header only declares.
XKeyboard::~XKeyboard() = default;

std::unique_ptr<XKeyboard> XKeyboard::open() {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display) return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(connection->display, &event, &error, &major, &minor)) return nullptr;
    return std::unique_ptr<XKeyboard>(new XKeyboard(std::move(connection)));
}

bool XKeyboard::focus(unsigned long window) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        XSetInputFocus(x_->display, window, RevertToParent, CurrentTime);
        XSync(x_->display, False);
        Window focused = 0;
        int revert = 0;
        // Reading the focus back is the only proof that the request took effect; 50 tries 20 ms
        // apart give it about a second.
        XGetInputFocus(x_->display, &focused, &revert);
        if (focused == window) return true;
        usleep(20000);  // the window may still be on its way to the screen
    }
    return false;
}

bool XKeyboard::tapKeysym(unsigned long keysym, bool shift) {
    const KeyCode code = XKeysymToKeycode(x_->display, keysym);
    const KeyCode shiftCode = XKeysymToKeycode(x_->display, XK_Shift_L);
    // Both codes are checked before any event goes out, so a failure never leaves Shift held down.
    if (code == 0 || (shift && shiftCode == 0)) return false;
    if (shift) XTestFakeKeyEvent(x_->display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(x_->display, code, True, CurrentTime);
    XTestFakeKeyEvent(x_->display, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(x_->display, shiftCode, False, CurrentTime);
    XSync(x_->display, False);
    return true;
}

bool XKeyboard::type(const std::string& text) {
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '-') return false;
        // "A" becomes keysym "a" with Shift held. Characters before a refused one have already
        // been typed: "ab c" sends a and b, then returns false.
        const char lower[2] = {static_cast<char>(std::tolower(u)), 0};
        const KeySym keysym = c == '-' ? XK_minus : XStringToKeysym(lower);
        if (keysym == NoSymbol || !tapKeysym(keysym, std::isupper(u) != 0)) return false;
    }
    return true;
}

bool XKeyboard::tap(const std::string& keyName) {
    const KeySym keysym = XStringToKeysym(keyName.c_str());
    return keysym != NoSymbol && tapKeysym(keysym, false);
}

}  // namespace window_test
