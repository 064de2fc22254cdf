#pragma once
// The names the window back-end gives keys ("A", "Space", "Escape", "Return", "Left", "F1" …), so a
// script or setting that names a key can be checked before a player could never press it.
#include <string_view>

namespace engine::platform {

bool isKeyName(std::string_view name);

}  // namespace engine::platform
