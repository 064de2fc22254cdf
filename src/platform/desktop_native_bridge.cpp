/*
 * Answers a static native call with no value, whatever class, method or arguments it names.
 */
#include "src/platform/desktop_native_bridge.h"

namespace game::platform {

std::optional<std::string> DesktopNativeBridge::callStatic(std::string_view, std::string_view,
                                                           const std::vector<std::string>&) {
    return std::nullopt;
}

}  // namespace game::platform
