/*
 * Holds the replaceable parts behind the device's services and passes calls on to them. The
 * constructor fills every part but the link opener, and the setters keep the others from becoming
 * null, since the accessors dereference them unchecked. Only openUrl() has to test for a missing
 * part.
 */
#include "engine/device/device.h"

#include "engine/core/engine.h"
#include "engine/device/desktop/desktop_native_bridge.h"
#include "engine/device/desktop/process_environment.h"
#include "engine/device/desktop/system_wall_clock.h"
#include "engine/device/null/null_keep_awake.h"
#include "engine/log/log.h"

namespace engine::device {

Device::Device(core::Engine& engine)
    : engine_(engine),
      clock_(std::make_shared<SystemWallClock>()),
      environment_(processEnvironment()),
      bridge_(std::make_shared<DesktopNativeBridge>()),
      keepAwake_(std::make_shared<NullKeepAwake>()) {}

Device::~Device() = default;

// Null is ignored and the present clock stays, unlike the bridge and keep-awake setters, which go
// back to a default.
void Device::setClock(std::shared_ptr<const WallClock> clock) {
    if (clock) clock_ = std::move(clock);
}

void Device::setEnvironment(EnvironmentLookup environment) {
    environment_ = environment ? std::move(environment) : emptyEnvironment();
}

void Device::openUrl(const std::string& url) {
    if (!opener_) {
        log::error("cannot open " + url + ": no link opener on this device");
        return;
    }
    opener_->openUrl(url);
}

void Device::setNativeBridge(std::shared_ptr<NativeBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_shared<DesktopNativeBridge>();
}

void Device::setKeepAwake(std::shared_ptr<KeepAwake> keepAwake) {
    keepAwake_ = keepAwake ? std::move(keepAwake) : std::make_shared<NullKeepAwake>();
}

void Device::quit() {
    engine_.requestQuit();
}

}  // namespace engine::device
