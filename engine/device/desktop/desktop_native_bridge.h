#pragma once
// The native bridge of a desktop build: there is no Android side to reach, so every call answers none.
#include "engine/device/native_bridge.h"

namespace engine::device {

class DesktopNativeBridge : public NativeBridge {
public:
    bool isAndroid() const override { return false; }
    std::optional<std::string> callStatic(std::string_view className, std::string_view methodName,
                                          const std::vector<std::string>& args) override;
};

}  // namespace engine::device
