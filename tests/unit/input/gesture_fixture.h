#pragma once
// A running engine whose gesture recognizers follow what is queued on its input state: each send is
// one frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/core/engine.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"

namespace input_test {

class GestureFixture : public ::testing::Test {
protected:
    void send(engine::input::InputEvent event) {
        input.queue(std::move(event));
        engine.step();
    }
    // The events arrive together, in the same frame.
    void send(std::initializer_list<engine::input::InputEvent> events) {
        for (const auto& e : events) input.queue(e);
        engine.step();
    }

    engine::core::Engine engine;
    engine::input::InputState& input = engine.service<engine::input::InputState>();
    engine::input::GestureRecognizers& recognizers = engine.service<engine::input::GestureRecognizers>();
};

}  // namespace input_test
