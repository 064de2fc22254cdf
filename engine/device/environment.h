#pragma once
// The process environment as the game may read it: one variable by name, none when it is unset.
// A test or a sandboxed run puts in its own lookup.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::device {

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Answers none for every name.
EnvironmentLookup emptyEnvironment();

}  // namespace engine::device
