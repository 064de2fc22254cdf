#pragma once
// The engine service that updates registered gestures every frame in FramePhase::Input, after the
// pointer snapshot. It does not own them: whoever registers a gesture keeps it alive, and a gesture
// that is destroyed simply drops out, so a state callback never reaches a gone owner.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/gesture_recognizer.h"

namespace engine::input {

class GestureRecognizers : public core::EngineService {
public:
    explicit GestureRecognizers(core::Engine& engine);
    ~GestureRecognizers() override;

    // Registering a gesture twice keeps one registration. Updates start with the next frame.
    void add(const std::shared_ptr<GestureRecognizer>& gesture);
    // Unregisters and resets it (a later add starts from Possible). Unknown gestures are ignored.
    void remove(GestureRecognizer& gesture);
    bool contains(const GestureRecognizer& gesture) const;
    // Registered gestures still alive.
    std::size_t size() const;

private:
    core::Engine& engine_;
    InputState& input_;
    int hook_;
    std::vector<std::weak_ptr<GestureRecognizer>> registered_;
    std::vector<std::shared_ptr<GestureRecognizer>> thisFrame_;  // updateAll's, empty between passes

    void updateAll();
};

}  // namespace engine::input
