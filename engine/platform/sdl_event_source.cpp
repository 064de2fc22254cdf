/*
 * Drains SDL's event queue and translates it for InputState, which calls poll through the source
 * registered in the constructor. Input events are queued there in SDL's order, while size changes
 * and a device reset skip the queue and call their handlers directly from within poll. Positions
 * are converted to pixels first, and touch fingers go through a table of small pointer ids that
 * lasts from one poll to the next.
 */
#include "engine/platform/sdl_event_source.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine::platform {
namespace {

using input::InputEvent;

// Window coordinates to pixels: they differ on high-density screens.
core::Vec2 scaleToPixels(SDL_Window* window, float x, float y) {
    // The sizes start at zero, so a query that fills nothing in ends in the unscaled return below.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (w <= 0 || h <= 0) return {x, y};
    // Each axis has its own ratio: with 1000 by 500 units shown on 1500 by 750 pixels, (200, 100)
    // becomes (300, 150).
    return {x * static_cast<float>(pw) / static_cast<float>(w),
            y * static_cast<float>(ph) / static_cast<float>(h)};
}

// SDL gives mouse positions as whole window units; if the window cannot be found they are passed
// on without scaling.
core::Vec2 mousePixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return {static_cast<float>(x), static_cast<float>(y)};
    return scaleToPixels(window, static_cast<float>(x), static_cast<float>(y));
}

// Touch positions come normalised to 0..1 of their window.
std::optional<core::Vec2> fingerPixels(const SDL_TouchFingerEvent& finger) {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    // Falls back to the window with mouse focus and then keyboard focus, since a touch event need
    // not name a window that can be found.
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return std::nullopt;
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Multiplying by the pixel size needs no further density scaling: 0.25 of 1200 pixels is 300.
    return core::Vec2{finger.x * static_cast<float>(pw), finger.y * static_cast<float>(ph)};
}

// The empty result makes poll ignore a button the engine has no value for.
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

}  // namespace

// The callback holds this, so the source must be registered for no longer than the object lives.
SdlEventSource::SdlEventSource(core::Engine& engine)
    : input_(engine.service<input::InputState>()), source_(input_.addSource([this] { poll(); })) {}

SdlEventSource::~SdlEventSource() {
    // After this InputState can no longer call poll on a destroyed object.
    input_.removeSource(source_);
}

bool SdlEventSource::touchScreenPresent() const {
    return SDL_GetNumTouchDevices() > 0;
}

// Returns the id a finger already holds, or gives a new one the smallest number not in the table.
// If 0 and 1 are held and 0 is released, the next new finger gets 0, not 2.
input::PointerId SdlEventSource::pointerFor(std::int64_t finger) {
    for (const auto& [sdlId, pointer] : fingers_)
        if (sdlId == finger) return pointer;
    input::PointerId lowestFree = 0;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == lowestFree; }))
        ++lowestFree;
    fingers_.emplace_back(finger, lowestFree);
    return lowestFree;
}

// Frees the finger's number for reuse; a finger that is not in the table is ignored.
void SdlEventSource::releaseFinger(std::int64_t finger) {
    std::erase_if(fingers_, [finger](const auto& f) { return f.first == finger; });
}

// Queues a cancel for each finger before clearing the table, because the pointer ids are known
// only from there.
void SdlEventSource::cancelFingers() {
    for (const auto& f : fingers_) input_.queue(InputEvent::pointerCancel(f.second));
    fingers_.clear();
}

// Runs until SDL has no more events, so nothing that has arrived is put off to the next frame.
void SdlEventSource::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // Mouse events SDL makes up from touches would report every finger twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input_.queue(InputEvent::mouseMove(mousePixels(e.motion.windowID, e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Same reason as for motion: the finger events already report this touch.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                auto button = buttonOf(e.button.button);
                if (!button) break;
                core::Vec2 at = mousePixels(e.button.windowID, e.button.x, e.button.y);
                input_.queue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(*button, at)
                                                           : InputEvent::mouseUp(*button, at));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float notches = e.wheel.preciseY;
                // Brings a reversed scroll back to the unreversed sign, so -2 marked as flipped
                // counts as 2.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                // preciseY is zero when only the horizontal wheel moved, and no event is queued.
                if (notches != 0) input_.queue(InputEvent::wheel(notches));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches made up from the mouse
                auto at = fingerPixels(e.tfinger);
                // No window means no pixel position; leaving here also keeps the finger out of the
                // table.
                if (!at) break;
                // Down, motion and up all look the id up the same way, so the three agree on it.
                const input::PointerId id = pointerFor(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    input_.queue(InputEvent::pointerDown(id, *at));
                } else if (e.type == SDL_FINGERMOTION) {
                    input_.queue(InputEvent::pointerMove(id, *at));
                } else {
                    input_.queue(InputEvent::pointerUp(id, *at));
                    // Done once the up is queued, after which the number may go to another finger.
                    releaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Automatic repeats are dropped before the paste check too, so holding Ctrl+V
                // inserts the text once.
                if (e.key.repeat) break;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                // An unnamed key has an empty string, which would tell scripts nothing.
                if (!name || !*name) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) &&
                    SDL_HasClipboardText()) {
                    // Paste arrives as typed text.
                    if (char* pasted = SDL_GetClipboardText()) {
                        input_.queue(InputEvent::textInput(pasted));
                        // The clipboard string is SDL's allocation handed to the caller, so it is
                        // released with SDL_free.
                        SDL_free(pasted);
                    }
                }
                // The V of a paste is queued as a key as well, behind its text.
                input_.queue(e.type == SDL_KEYDOWN ? InputEvent::keyDown(name) : InputEvent::keyUp(name));
                break;
            }
            case SDL_TEXTINPUT:
                input_.queue(InputEvent::textInput(e.text.text));
                break;
            case SDL_WINDOWEVENT:
                // Without a handler a size change matches neither branch and is dropped.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize_) {
                    // Starts from the event's own size, in window units, and replaces it with the
                    // pixel size when the window can be found.
                    int pw = e.window.data1, ph = e.window.data2;
                    if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                        SDL_GetWindowSizeInPixels(window, &pw, &ph);
                    onResize_(pw, ph);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Ends every touch in progress, as the matching up events may not arrive after
                    // focus has moved away.
                    cancelFingers();
                }
                break;
            case SDL_QUIT:
                input_.queue(InputEvent::quit());
                break;
            case SDL_RENDER_DEVICE_RESET:
                if (onDeviceReset_) onDeviceReset_();
                break;
            default:
                break;
        }
    }
}

}  // namespace engine::platform
