/*
 * Keeps bridge_ non-null from construction on by putting in a DesktopNativeBridge wherever none is
 * given, since bridge() dereferences it without a check.
 */
#include "src/platform/native_bridge_service.h"

#include "src/platform/desktop_native_bridge.h"

namespace game::platform {

NativeBridgeService::NativeBridgeService(engine::core::Engine&)
    : bridge_(std::make_shared<DesktopNativeBridge>()) {}

void NativeBridgeService::setBridge(std::shared_ptr<NativeBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_shared<DesktopNativeBridge>();
}

}  // namespace game::platform
