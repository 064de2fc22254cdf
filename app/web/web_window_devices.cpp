#include "app/window_devices.h"

#include <memory>

#include "engine/device/device.h"
#include "engine/device/web/web_link_opener.h"

namespace app {

// Links open in a new tab; a page has no screen lock of its own to hold, so nothing is kept awake.
void attachWindowDevices(engine::core::Engine& engine) {
    engine.service<engine::device::Device>().setLinkOpener(std::make_shared<engine::device::WebLinkOpener>());
}

}  // namespace app
