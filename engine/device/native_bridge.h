#pragma once
// Calls into the application's own native side (the phone's "{0}.App" class): static methods that take
// text arguments and may answer a text. Each platform provides its own; the desktop one answers nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // Whether this bridge reaches the Android side; the game calls out only when it does.
    virtual bool isAndroid() const = 0;
    // The method's answer; none when the call reached nothing or the method answers nothing.
    virtual std::optional<std::string> callStatic(std::string_view className, std::string_view methodName,
                                                  const std::vector<std::string>& args) = 0;
};

}  // namespace engine::device
