// Until the browser's input is part of this build there is no window whose events could come: the
// source reports none.
#include "engine/platform/event_source.h"

namespace engine::platform {
namespace {

class NoWindowEvents : public WindowEvents {
public:
    void poll(EventSink&) override {}
    bool touchScreenPresent() const override { return false; }
};

}  // namespace

std::unique_ptr<WindowEvents> makeWindowEvents() {
    return std::make_unique<NoWindowEvents>();
}

}  // namespace engine::platform
