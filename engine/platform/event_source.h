#pragma once
// Feeds the window's events to InputState: mouse, touch fingers (as pixels of their window), wheel,
// keys by name and quit. Polled at every frame start, just before InputState applies its queue.
// Window size changes and a lost graphics device go to handlers. The events come from the back-end
// this build runs on; whoever opens the window starts what that back-end needs first.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"

namespace engine::platform {

// Where a back-end hands what it read from the window.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void input(input::InputEvent event) = 0;
    virtual void resized(int widthPixels, int heightPixels) = 0;
    // The graphics device was lost, and every texture with it.
    virtual void deviceReset() = 0;
};

// A back-end: the events that arrived since the last poll.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void poll(EventSink& sink) = 0;
    // Whether the system has a touch screen, where the window's fingers would come from.
    virtual bool touchScreenPresent() const = 0;
};

// Made by the back-end this build runs on.
std::unique_ptr<WindowEvents> makeWindowEvents();

class EventSource : public core::EngineService, private EventSink {
public:
    using ResizeHandler = std::function<void(int widthPixels, int heightPixels)>;

    explicit EventSource(core::Engine& engine);
    ~EventSource() override;

    void setResizeHandler(ResizeHandler handler) { onResize_ = std::move(handler); }
    void setDeviceResetHandler(std::function<void()> handler) { onDeviceReset_ = std::move(handler); }
    bool touchScreenPresent() const { return events_->touchScreenPresent(); }

private:
    input::InputState& input_;
    std::unique_ptr<WindowEvents> events_;
    int source_;
    ResizeHandler onResize_;
    std::function<void()> onDeviceReset_;

    void input(input::InputEvent event) override { input_.queue(std::move(event)); }
    void resized(int widthPixels, int heightPixels) override {
        if (onResize_) onResize_(widthPixels, heightPixels);
    }
    void deviceReset() override {
        if (onDeviceReset_) onDeviceReset_();
    }
};

}  // namespace engine::platform
