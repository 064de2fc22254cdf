/*
 * Plugs a desktop link opener and an SDL keep-awake into the engine's Device; GameSession::start
 * calls it only for runs without --headless.
 */
#include "app/window_devices.h"
#include "engine/device/desktop/desktop_link_opener.h"
#include "engine/device/device.h"
#include "engine/device/sdl/sdl_keep_awake.h"

namespace app {

void attachWindowDevices(engine::core::Engine& engine) {
    auto& device = engine.service<engine::device::Device>();
    device.setLinkOpener(std::make_shared<engine::device::DesktopLinkOpener>());
    device.setKeepAwake(std::make_shared<engine::device::SdlKeepAwake>());
}

}  // namespace app
