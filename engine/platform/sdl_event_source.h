#pragma once
// Feeds the window's events to InputState: mouse, touch fingers (as pixels of their window), wheel,
// keys by name and quit. Polled at every frame start, just before InputState applies its queue.
// Window size changes go to a handler. Whoever opens the window initialises SDL's video first.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"

namespace engine::platform {

class SdlEventSource : public core::EngineService {
public:
    using ResizeHandler = std::function<void(int widthPixels, int heightPixels)>;

    explicit SdlEventSource(core::Engine& engine);
    ~SdlEventSource() override;

    void setResizeHandler(ResizeHandler handler) { onResize_ = std::move(handler); }
    // SDL lost the graphics device, and every texture with it.
    void setDeviceResetHandler(std::function<void()> handler) { onDeviceReset_ = std::move(handler); }
    // Whether the system has a touch screen, where the window's fingers would come from.
    bool touchScreenPresent() const;

private:
    input::InputState& input_;
    int source_;
    ResizeHandler onResize_;
    std::function<void()> onDeviceReset_;
    // The window's finger ids and the small pointer ids they are reported under.
    std::vector<std::pair<std::int64_t, input::PointerId>> fingers_;

    void poll();
    input::PointerId pointerFor(std::int64_t finger);
    void releaseFinger(std::int64_t finger);
    void cancelFingers();
};

}  // namespace engine::platform
