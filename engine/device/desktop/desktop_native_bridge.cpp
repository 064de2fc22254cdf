/*
 * Answers none to every static call without reading the class, method or arguments.
 */
#include "engine/device/desktop/desktop_native_bridge.h"

namespace engine::device {

std::optional<std::string> DesktopNativeBridge::callStatic(std::string_view, std::string_view,
                                                           const std::vector<std::string>&) {
    return std::nullopt;
}

}  // namespace engine::device
