#include "engine/input/gesture_recognizers.h"

#include <algorithm>

namespace engine::input {

GestureRecognizers::GestureRecognizers(core::Engine& engine)
    : engine_(engine),
      input_(engine.service<InputState>()),
      hook_(engine.addPhaseHook(core::FramePhase::Input, [this] { updateAll(); })) {}

GestureRecognizers::~GestureRecognizers() {
    engine_.removePhaseHook(hook_);
}

void GestureRecognizers::add(const std::shared_ptr<GestureRecognizer>& gesture) {
    if (!gesture || contains(*gesture)) return;
    registered_.push_back(gesture);
}

void GestureRecognizers::remove(GestureRecognizer& gesture) {
    auto it = std::find_if(registered_.begin(), registered_.end(),
                           [&](const auto& weak) { return weak.lock().get() == &gesture; });
    if (it == registered_.end()) return;
    registered_.erase(it);
    gesture.reset();
}

bool GestureRecognizers::contains(const GestureRecognizer& gesture) const {
    return std::any_of(registered_.begin(), registered_.end(),
                       [&](const auto& weak) { return weak.lock().get() == &gesture; });
}

std::size_t GestureRecognizers::size() const {
    return static_cast<std::size_t>(std::count_if(registered_.begin(), registered_.end(),
                                                  [](const auto& weak) { return !weak.expired(); }));
}

void GestureRecognizers::updateAll() {
    std::erase_if(registered_, [](const auto& weak) { return weak.expired(); });
    // Held for the whole pass: callbacks may add, remove or drop gestures while it runs. The vector
    // is kept between frames so that a frame allocates nothing; the gestures are let go at the end.
    thisFrame_.clear();
    for (const auto& weak : registered_)
        if (auto gesture = weak.lock()) thisFrame_.push_back(std::move(gesture));
    for (const auto& gesture : thisFrame_)
        if (contains(*gesture)) gesture->update(input_);
    thisFrame_.clear();
}

}  // namespace engine::input
