/*
 * Lets a test send its input first and compare the gesture's whole run of states afterwards.
 */
#pragma once
// Records every state update a gesture reports, with the value it carried.
#include <functional>
#include <vector>

#include "engine/input/gesture_recognizer.h"

namespace input_test {

struct GestureUpdate {
    engine::input::GestureState state;
    float value;
};

class GestureJournal {
public:
    template <class G>
    void watch(G& gesture, std::function<float(const G&)> value) {
        // The callback holds the journal and the gesture by reference, so both must still exist
        // whenever it runs. The value is read at the moment of the update.
        gesture.setStateCallback([this, &gesture, value](engine::input::GestureRecognizer&) {
            updates.push_back({gesture.state(), value(gesture)});
        });
    }

    std::vector<engine::input::GestureState> states() const {
        std::vector<engine::input::GestureState> out;
        for (const auto& u : updates) out.push_back(u.state);
        return out;
    }
    std::vector<float> executingValues() const {
        std::vector<float> out;
        for (const auto& u : updates)
            if (u.state == engine::input::GestureState::Executing) out.push_back(u.value);
        return out;
    }
    // Looks at the latest update only; an empty journal has not ended.
    bool ended() const {
        return !updates.empty() && updates.back().state == engine::input::GestureState::Ended;
    }

    std::vector<GestureUpdate> updates;
};

}  // namespace input_test
