// The desktop window's events, read from SDL's queue.
#include <SDL.h>

#include <optional>

#include "engine/platform/event_source.h"
#include "engine/platform/finger_ids.h"

namespace engine::platform {
namespace {

using input::InputEvent;

// Window coordinates to pixels: they differ on high-density screens.
core::Vec2 scaleToPixels(SDL_Window* window, float x, float y) {
    // The factor is the window's size in pixels over its size in window coordinates: in an
    // 800-wide window drawn with 1600 pixels, x = 100 becomes 200.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // A zero size would be a division by zero below, so the point goes on unscaled.
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(pw) / static_cast<float>(w),
            y * static_cast<float>(ph) / static_cast<float>(h)};
}

// An event can outlive its window in the queue; its id then finds none, and the position is passed
// on as SDL gave it.
core::Vec2 mousePixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {static_cast<float>(x), static_cast<float>(y)};
    return scaleToPixels(window, static_cast<float>(x), static_cast<float>(y));
}

// Touch positions come normalised to 0..1 of their window.
std::optional<core::Vec2> fingerPixels(const SDL_TouchFingerEvent& finger) {
    // When the event's own window is not found, the one under the mouse stands in, then the one
    // with keyboard focus. With none there is no size to multiply by, and poll drops the event.
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return std::nullopt;
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // The product is already in pixels, so scaleToPixels is not applied: x = 0.25 in a window 1600
    // pixels wide gives 400.
    return core::Vec2{finger.x * static_cast<float>(pw), finger.y * static_cast<float>(ph)};
}

// Any further button gives nullopt, and poll then skips its press and its release alike.
std::optional<input::MouseButton> buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return input::MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return input::MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return input::MouseButton::Right;
        default:
            return std::nullopt;
    }
}

class SdlWindowEvents : public WindowEvents {
public:
    bool touchScreenPresent() const override { return SDL_GetNumTouchDevices() > 0; }
    void poll(EventSink& sink) override;

private:
    // Kept between polls, because a finger can land in one frame and lift in a later one and must
    // keep its id throughout.
    FingerIds fingers_;
};

void SdlWindowEvents::poll(EventSink& sink) {
    SDL_Event e;
    // Empties SDL's queue on each call, handing events to the sink in the order they arrived.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // Mouse events SDL makes up from touches would report every finger twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                sink.input(InputEvent::mouseMove(mousePixels(e.motion.windowID, e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                auto button = buttonOf(e.button.button);
                if (!button) break;
                core::Vec2 at = mousePixels(e.button.windowID, e.button.x, e.button.y);
                sink.input(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(*button, at)
                                                         : InputEvent::mouseUp(*button, at));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float notches = e.wheel.preciseY;
                // A flipped wheel reports its values with the opposite sign, so negating them
                // gives one meaning of up and down: -1 becomes 1.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                // A purely sideways scroll has no vertical part and reports nothing.
                if (notches != 0) sink.input(InputEvent::wheel(notches));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches made up from the mouse
                auto at = fingerPixels(e.tfinger);
                if (!at) break;
                const input::PointerId id = fingers_.idFor(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    sink.input(InputEvent::pointerDown(id, *at));
                } else if (e.type == SDL_FINGERMOTION) {
                    sink.input(InputEvent::pointerMove(id, *at));
                } else {
                    sink.input(InputEvent::pointerUp(id, *at));
                    // Frees the small id for the next finger to land; kept, it would stay taken
                    // after the finger has gone.
                    fingers_.release(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                // SDL answers an empty string for a key without a name, and keys are reported by
                // name alone.
                if (!name || !*name) break;
                // Repeats leave here, before the paste below, so holding Ctrl+V pastes once.
                if (e.key.repeat) {
                    // A held key's repeats are no new presses; a text field counts them.
                    if (e.type == SDL_KEYDOWN) sink.input(InputEvent::keyRepeat(name));
                    break;
                }
                // Either Ctrl key counts. The text is handed over first, and the V press still
                // follows as an ordinary key down.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) &&
                    SDL_HasClipboardText()) {
                    // Paste arrives as typed text.
                    if (char* pasted = SDL_GetClipboardText()) {
                        sink.input(InputEvent::textInput(pasted));
                        // SDL allocated the clipboard string, and the caller has to free it.
                        SDL_free(pasted);
                    }
                }
                sink.input(e.type == SDL_KEYDOWN ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
                break;
            }
            case SDL_TEXTINPUT:
                sink.input(InputEvent::textInput(e.text.text));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The event carries window coordinates, which serve only if the window is not
                    // found; otherwise the pixel size overwrites them.
                    int pw = e.window.data1, ph = e.window.data2;
                    if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                        SDL_GetWindowSizeInPixels(window, &pw, &ph);
                    sink.resized(pw, ph);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Fingers still down may lift without this window hearing of it, so each
                    // pointer is ended now and its id freed.
                    for (const input::PointerId id : fingers_.releaseAll())
                        sink.input(InputEvent::pointerCancel(id));
                }
                break;
            case SDL_QUIT:
                sink.input(InputEvent::quit());
                break;
            case SDL_RENDER_DEVICE_RESET:
                sink.deviceReset();
                break;
            default:
                break;
        }
    }
}

}  // namespace

std::unique_ptr<WindowEvents> makeWindowEvents() {
    return std::make_unique<SdlWindowEvents>();
}

}  // namespace engine::platform
