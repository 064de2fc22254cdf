#pragma once
// Frames and taps through the engine's real input path, as a player's finger gives them: a press in
// one frame, the release in the next (a button clicks in the second frame).
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace test_support {

inline void stepFrames(engine::core::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.step();
}

inline void tapAt(engine::core::Engine& engine, engine::core::Vec2 at) {
    auto& input = engine.service<engine::input::InputState>();
    input.queue(engine::input::InputEvent::pointerDown(0, at));
    engine.step();
    input.queue(engine::input::InputEvent::pointerUp(0, at));
    engine.step();
}

// A tap on the middle of the widget's rectangle as it is laid out now.
inline void tapWidget(engine::core::Engine& engine, engine::core::SceneObject& widget) {
    engine.service<engine::ui::EventSystem>().hitTest({0, 0});  // lays the UI out first
    tapAt(engine, engine::ui::RectTransform::of(widget).screenCentre());
}

}  // namespace test_support
