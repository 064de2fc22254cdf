/*
 * Puts the desktop link opener and SDL keep-awake into the engine's device service, then gives
 * text entry a back-end built over the engine's input state.
 */
#include "app/window_devices.h"
#include "engine/device/desktop/desktop_link_opener.h"
#include "engine/device/device.h"
#include "engine/device/sdl/sdl_keep_awake.h"
#include "engine/input/input_state.h"
#include "engine/platform/text_entry.h"

namespace app {

// GameSession::start calls this only when not headless, once the window is open and the input
// state has been requested.
void attachWindowDevices(engine::core::Engine& engine) {
    auto& device = engine.service<engine::device::Device>();
    device.setLinkOpener(std::make_shared<engine::device::DesktopLinkOpener>());
    device.setKeepAwake(std::make_shared<engine::device::SdlKeepAwake>());
    engine.service<engine::platform::TextEntryService>().setBackend(
        engine::platform::makeTextEntry(engine.service<engine::input::InputState>()));
}

}  // namespace app
