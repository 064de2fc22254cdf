// The page's events: touches (each finger under a small id), the mouse, the wheel and keys on the
// game's canvas, in drawing-buffer pixels. Touches are taken from the page, so it neither scrolls nor
// zooms and makes no mouse events of them. A resized page resizes the canvas's buffer; a hidden or
// unfocused page loses its fingers.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <vector>

#include "engine/platform/dom_key_name.h"
#include "engine/platform/event_source.h"
#include "engine/platform/finger_ids.h"
#include "engine/render/utf8.h"
#include "engine/render/web/page_canvas.h"

namespace engine::platform {
namespace {

using input::InputEvent;

// With the page's own style: no gestures of the browser's on the game.
EM_JS(void, ravo_prepare_canvas, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    canvas.style.touchAction = 'none';
    canvas.style.userSelect = 'none';
    canvas.style.webkitUserSelect = 'none';
    canvas.addEventListener(
        'contextmenu', function(e) { e.preventDefault(); });
});

// A key typed into a text field of the page (text_entry.h's input) types there: the field reports its
// text itself.
EM_JS(int, ravo_focus_takes_text, (), {
    const focused = document.activeElement;
    if (!focused) return 0;
    return focused.tagName == 'INPUT' || focused.tagName == 'TEXTAREA' || focused.isContentEditable ? 1 : 0;
});

std::optional<input::MouseButton> buttonOf(unsigned short domButton) {
    switch (domButton) {
        case 0:
            return input::MouseButton::Left;
        case 1:
            return input::MouseButton::Middle;
        case 2:
            return input::MouseButton::Right;
        default:
            return std::nullopt;
    }
}

class WebWindowEvents : public WindowEvents {
public:
    WebWindowEvents();
    ~WebWindowEvents() override;
    WebWindowEvents(const WebWindowEvents&) = delete;
    WebWindowEvents& operator=(const WebWindowEvents&) = delete;

    bool touchScreenPresent() const override;
    void poll(EventSink& sink) override;

private:
    bool listening_;
    std::vector<InputEvent> pending_;
    FingerIds fingers_;
    bool resized_ = false;

    core::Vec2 toPixels(long cssX, long cssY) const {
        const core::Vec2 scale = render::pageCanvasScale();
        return {static_cast<float>(cssX) * scale.x, static_cast<float>(cssY) * scale.y};
    }
    void cancelFingers() {
        for (input::PointerId id : fingers_.releaseAll()) pending_.push_back(InputEvent::pointerCancel(id));
    }

    void listen(bool on);
    static WebWindowEvents& of(void* data) { return *static_cast<WebWindowEvents*>(data); }
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* data);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* data);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* event, void* data);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* data);
};

WebWindowEvents::WebWindowEvents() : listening_(render::hasPageCanvas()) {
    // Without a page (under Node) there is nothing to listen to.
    if (!listening_) return;
    ravo_prepare_canvas(render::kPageCanvas);
    listen(true);
}

WebWindowEvents::~WebWindowEvents() {
    if (listening_) listen(false);
}

void WebWindowEvents::listen(bool on) {
    // The page forgets a callback when it is set again to none.
    void* data = on ? this : nullptr;
    const auto handler = [on](auto callback) { return on ? callback : nullptr; };
    const char* canvas = render::kPageCanvas;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(canvas, data, EM_TRUE, handler(onTouch));
    emscripten_set_touchmove_callback(canvas, data, EM_TRUE, handler(onTouch));
    emscripten_set_touchend_callback(canvas, data, EM_TRUE, handler(onTouch));
    emscripten_set_touchcancel_callback(canvas, data, EM_TRUE, handler(onTouch));
    emscripten_set_mousedown_callback(canvas, data, EM_TRUE, handler(onMouse));
    emscripten_set_mouseup_callback(canvas, data, EM_TRUE, handler(onMouse));
    emscripten_set_mousemove_callback(canvas, data, EM_TRUE, handler(onMouse));
    emscripten_set_wheel_callback(canvas, data, EM_TRUE, handler(onWheel));
    emscripten_set_keydown_callback(window, data, EM_TRUE, handler(onKey));
    emscripten_set_keyup_callback(window, data, EM_TRUE, handler(onKey));
    emscripten_set_visibilitychange_callback(data, EM_TRUE, handler(onVisibility));
    emscripten_set_blur_callback(window, data, EM_TRUE, handler(onBlur));
    emscripten_set_resize_callback(window, data, EM_FALSE, handler(onResize));
}

bool WebWindowEvents::touchScreenPresent() const {
    return listening_ && EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

void WebWindowEvents::poll(EventSink& sink) {
    if (resized_) {
        resized_ = false;
        const render::PixelSize size = render::fitPageCanvas();
        sink.resized(size.width, size.height);
    }
    for (auto& event : pending_) sink.input(std::move(event));
    pending_.clear();
}

EM_BOOL WebWindowEvents::onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebWindowEvents& self = of(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const core::Vec2 at = self.toPixels(t.targetX, t.targetY);
        const input::PointerId id = self.fingers_.idFor(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            self.pending_.push_back(InputEvent::pointerDown(id, at));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            self.pending_.push_back(InputEvent::pointerMove(id, at));
        } else {
            // A cancelled touch is one the browser took over: no release where it ended.
            self.pending_.push_back(type == EMSCRIPTEN_EVENT_TOUCHEND ? InputEvent::pointerUp(id, at)
                                                                      : InputEvent::pointerCancel(id));
            self.fingers_.release(t.identifier);
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL WebWindowEvents::onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    WebWindowEvents& self = of(data);
    const core::Vec2 at = self.toPixels(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        self.pending_.push_back(InputEvent::mouseMove(at));
        return EM_FALSE;
    }
    const auto button = buttonOf(event->button);
    if (!button) return EM_FALSE;
    self.pending_.push_back(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::mouseDown(*button, at)
                                                               : InputEvent::mouseUp(*button, at));
    return EM_TRUE;
}

EM_BOOL WebWindowEvents::onWheel(int, const EmscriptenWheelEvent* event, void* data) {
    // About 100 pixels or 3 lines to a notch; a page is one.
    const double perNotch = event->deltaMode == DOM_DELTA_PIXEL  ? 100
                            : event->deltaMode == DOM_DELTA_LINE ? 3
                                                                 : 1;
    const auto notches = static_cast<float>(-event->deltaY / perNotch);
    if (notches != 0) of(data).pending_.push_back(InputEvent::wheel(notches));
    return EM_TRUE;
}

EM_BOOL WebWindowEvents::onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    // 229: an input method composes with the key, and its text comes when the composing ends.
    if (event->keyCode == 229) return EM_FALSE;
    WebWindowEvents& self = of(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // A printable key's value is the character it types; named keys are words ("Enter", "Shift"). A
    // held key types again with each repeat, as on the desktop.
    const auto chars = render::decodeUtf8(event->key);
    if (down && !event->ctrlKey && !event->metaKey && chars.size() == 1 && chars[0].code >= U' ' &&
        chars[0].code != 0x7f && !ravo_focus_takes_text())
        self.pending_.push_back(InputEvent::textInput(event->key));
    const std::string name = keyNameOfDomKey(event->key);
    if (name.empty()) return EM_FALSE;
    if (event->repeat)
        self.pending_.push_back(InputEvent::keyRepeat(name));
    else
        self.pending_.push_back(down ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
    return EM_FALSE;  // the browser's own keys (reload, developer tools) keep working
}

EM_BOOL WebWindowEvents::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    if (event->hidden) of(data).cancelFingers();
    return EM_FALSE;
}

EM_BOOL WebWindowEvents::onBlur(int, const EmscriptenFocusEvent*, void* data) {
    of(data).cancelFingers();
    return EM_FALSE;
}

EM_BOOL WebWindowEvents::onResize(int, const EmscriptenUiEvent*, void* data) {
    of(data).resized_ = true;
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WindowEvents> makeWindowEvents() {
    return std::make_unique<WebWindowEvents>();
}

}  // namespace engine::platform
