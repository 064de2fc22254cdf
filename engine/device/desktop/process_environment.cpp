/*
 * Wraps getenv in a lookup that keeps an unset variable (none) apart from an empty one.
 */
#include "engine/device/desktop/process_environment.h"

#include <cstdlib>

namespace engine::device {

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace engine::device
