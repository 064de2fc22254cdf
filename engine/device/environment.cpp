/*
 * Gives a lookup that finds no variable, whatever name is asked.
 */
#include "engine/device/environment.h"

namespace engine::device {

EnvironmentLookup emptyEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

}  // namespace engine::device
