#pragma once
// One raw input happening, as a source reports it: the SDL back-end translates window events into
// these, headless tests and the scripted driver write them directly.
#include <string>

#include "engine/core/math.h"

namespace engine::input {

// Touch fingers have ids from 0 (the window back-end hands out the lowest free one); the mouse is -1.
using PointerId = int;
inline constexpr PointerId kMousePointer = -1;

enum class MouseButton { Left, Middle, Right };

enum class InputEventKind {
    PointerDown,  // a touch finger lands (id, position)
    PointerMove,
    PointerUp,
    PointerCancel,  // the finger is lost without a release (the window lost focus)
    MouseMove,      // position
    MouseDown,      // button, position
    MouseUp,
    Wheel,    // wheelNotches
    KeyDown,  // key
    KeyUp,
    TextInput,  // text: UTF-8 the player typed, an input method composed, or pasted
    Quit,
};

struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMove;
    PointerId pointer = 0;
    core::Vec2 position;  // pixels of the window, y down
    MouseButton button = MouseButton::Left;
    float wheelNotches = 0;  // positive away from the player ("up")
    std::string key;         // "Escape", "Space", "A", "Return", "Left" …
    std::string text;        // TextInput
    bool repeat = false;     // KeyDown: the system repeating a key held down, not a new press

    static InputEvent pointerDown(PointerId id, core::Vec2 at) {
        return {InputEventKind::PointerDown, id, at};
    }
    static InputEvent pointerMove(PointerId id, core::Vec2 at) {
        return {InputEventKind::PointerMove, id, at};
    }
    static InputEvent pointerUp(PointerId id, core::Vec2 at) { return {InputEventKind::PointerUp, id, at}; }
    static InputEvent pointerCancel(PointerId id) { return {InputEventKind::PointerCancel, id}; }
    static InputEvent mouseMove(core::Vec2 at) { return {InputEventKind::MouseMove, kMousePointer, at}; }
    static InputEvent mouseDown(MouseButton b, core::Vec2 at) {
        return {InputEventKind::MouseDown, kMousePointer, at, b};
    }
    static InputEvent mouseUp(MouseButton b, core::Vec2 at) {
        return {InputEventKind::MouseUp, kMousePointer, at, b};
    }
    static InputEvent wheel(float notches) {
        InputEvent e{InputEventKind::Wheel};
        e.wheelNotches = notches;
        return e;
    }
    static InputEvent keyDown(std::string name) {
        InputEvent e{InputEventKind::KeyDown};
        e.key = std::move(name);
        return e;
    }
    static InputEvent keyRepeat(std::string name) {
        InputEvent e = keyDown(std::move(name));
        e.repeat = true;
        return e;
    }
    static InputEvent keyUp(std::string name) {
        InputEvent e{InputEventKind::KeyUp};
        e.key = std::move(name);
        return e;
    }
    static InputEvent textInput(std::string utf8) {
        InputEvent e{InputEventKind::TextInput};
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent quit() { return {InputEventKind::Quit}; }
};

}  // namespace engine::input
