#pragma once
// Toasts: a short text over every screen for a while, then gone. The toast is a widget of its own canvas
// in the scene that survives loads, drawn above everything and never in the way of a tap, so a window
// shows it, headless runs keep it, and the scripted driver's report lists its text while it shows.
#include <string>
#include <string_view>

#include "engine/core/engine_service.h"
#include "engine/core/ref.h"

namespace engine::core {
class Engine;
class SceneObject;
}  // namespace engine::core

namespace engine::ui {
class Text;
}

namespace engine::device {

class Toasts : public core::EngineService {
public:
    // How long a toast shows when nobody says: about as long as a phone's short one.
    static constexpr double kShortSeconds = 2.0;

    explicit Toasts(core::Engine& engine);
    ~Toasts() override;

    // Shows `text` for `seconds` of real time (a paused game does not hold it up); a toast that is
    // showing gives way to the new one.
    void show(std::string text, double seconds = kShortSeconds);
    // The text showing now; empty when no toast shows.
    std::string_view showing() const;

private:
    core::Engine& engine_;
    core::Ref<core::SceneObject> root_;
    core::Ref<ui::Text> text_;
    double hideAt_ = 0;  // unscaled frame-clock time
    int hook_ = 0;

    void build();
    void countDown();  // every frame while a toast shows
    void hide();
};

}  // namespace engine::device
