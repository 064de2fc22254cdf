#include "app/window_devices.h"

#include <memory>

#include "engine/device/device.h"
#include "engine/device/web/web_link_opener.h"
#include "engine/input/input_state.h"
#include "engine/platform/text_entry.h"

namespace app {

// Links open in a new tab; a page has no screen lock of its own to hold, so nothing is kept awake.
// Typing goes through an input laid over the field.
void attachWindowDevices(engine::core::Engine& engine) {
    engine.service<engine::device::Device>().setLinkOpener(std::make_shared<engine::device::WebLinkOpener>());
    engine.service<engine::platform::TextEntryService>().setBackend(
        engine::platform::makeTextEntry(engine.service<engine::input::InputState>()));
}

}  // namespace app
