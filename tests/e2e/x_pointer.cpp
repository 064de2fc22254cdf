/*
 * Finds this process's window by walking the X window tree, then fakes motion and button events on
 * a connection separate from the game's. The calls build on each other: open makes the connection
 * and notes the root, attach stores the window, and moveTo needs that window to translate its
 * coordinates. The button calls take no position and act wherever the pointer is, so a moveTo that
 * returned true belongs before a press.
 */
#include "e2e/x_pointer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <vector>

namespace window_test {

struct XPointer::Connection {
    Display* display = nullptr;
    // Set by open and used as the start of the window search and as the origin of screen
    // coordinates.
    Window root = 0;
    // Zero until attach succeeds; moveTo refuses to run while it is.
    Window window = 0;
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

namespace {

std::optional<long> processOf(Display* display, Window window) {
    // True means look up only: if no client has ever created this atom, no window can carry the
    // property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == 0) return std::nullopt;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    // Asks for one 32-bit item. Xlib hands format 32 data over as an array of longs, even where a
    // long has 64 bits, hence the cast below.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// A window without a name yields an empty string. The name belongs to Xlib's allocator, so it is
// copied before XFree.
std::string titleOf(Display* display, Window window) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// A failed query and a window without children both give an empty list, so the search in attach
// simply goes on.
std::vector<Window> childrenOf(Display* display, Window parent) {
    Window rootOut = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, parent, &rootOut, &parentOut, &children, &count) && children) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

// The child of the root that holds `window` (the window itself, or a window manager's frame).
Window topLevelOf(Display* display, Window root, Window window) {
    Window current = window;
    for (;;) {
        Window rootOut = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, current, &rootOut, &parent, &children, &count)) return current;
        if (children) XFree(children);
        // With a frame between root and window, the first round moves up to the frame and the
        // second returns it, since its parent is the root. Without one, the first round returns
        // the window itself.
        if (parent == root || parent == 0) return current;
        current = parent;
    }
}

}  // namespace

XPointer::XPointer(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

XPointer::~XPointer() = default;

std::unique_ptr<XPointer> XPointer::open() {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display) return nullptr;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(connection->display, &event, &error, &major, &minor)) return nullptr;
    connection->root = DefaultRootWindow(connection->display);
    return std::unique_ptr<XPointer>(new XPointer(std::move(connection)));
}

bool XPointer::attach(const std::string& windowTitle) {
    const long self = static_cast<long>(::getpid());
    // The server may still be mapping the window when the program has already moved on.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Breadth first: under a window manager the program's window sits inside a frame.
        std::vector<Window> pending = childrenOf(x_->display, x_->root);
        // The list grows while it is walked, so it is indexed rather than iterated; the 4096 limit
        // bounds one pass over a large tree.
        for (size_t i = 0; i < pending.size() && i < 4096; ++i) {
            // Copied, not referenced, because push_back below may move the vector's storage.
            const Window candidate = pending[i];
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(x_->display, candidate, &attributes) &&
                attributes.map_state == IsViewable && processOf(x_->display, candidate) == self &&
                titleOf(x_->display, candidate) == windowTitle) {
                x_->window = candidate;
                return true;
            }
            // Children are queued whatever the parent failed on: a frame may lack the pid or title
            // that the window inside it has.
            for (Window child : childrenOf(x_->display, candidate)) pending.push_back(child);
        }
        // Each new pass reads the tree afresh; 50 passes wait about one second in all.
        usleep(20000);
    }
    return false;
}

unsigned long XPointer::window() const {
    return x_->window;
}

bool XPointer::moveTo(int x, int y) {
    if (!x_->window) return false;
    Display* display = x_->display;
    // XQueryPointer on the root reports the root's direct child, so under a window manager the
    // comparison below has to use the frame, not x_->window.
    const Window top = topLevelOf(display, x_->root, x_->window);
    for (int attempt = 0; attempt < 50; ++attempt) {
        XRaiseWindow(display, top);
        int rootX = 0, rootY = 0;
        Window child = 0;
        // Translated again on every try, since the window may have moved: (10, 20) in a window at
        // (300, 200) becomes (310, 220) on the screen.
        XTranslateCoordinates(display, x_->window, x_->root, x, y, &rootX, &rootY, &child);
        // A step beside the target first: a pointer already resting there would send no motion, and
        // SDL places a button event where the last motion left the mouse.
        XTestFakeMotionEvent(display, -1, rootX + 1, rootY, CurrentTime);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XSync(display, False);
        Window rootOut = 0, under = 0;
        int pointerRootX = 0, pointerRootY = 0, winX = 0, winY = 0;
        unsigned int mask = 0;
        XQueryPointer(display, x_->root, &rootOut, &under, &pointerRootX, &pointerRootY, &winX, &winY, &mask);
        // The position is compared as well as the window, so a pointer that ended elsewhere on the
        // same window counts as a miss.
        if (under == top && pointerRootX == rootX && pointerRootY == rootY) return true;
        usleep(20000);  // another program's window was just mapped over ours
    }
    return false;
}

void XPointer::press() {
    XTestFakeButtonEvent(x_->display, 1, True, CurrentTime);
    // Xlib buffers requests; the sync sends the press and waits until the server has processed it.
    XSync(x_->display, False);
}

void XPointer::release() {
    XTestFakeButtonEvent(x_->display, 1, False, CurrentTime);
    XSync(x_->display, False);
}

void XPointer::park() {
    XTestFakeMotionEvent(x_->display, -1, 0, 0, CurrentTime);
    XSync(x_->display, False);
}

}  // namespace window_test
