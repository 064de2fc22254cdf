#pragma once
// A browser keyboard event's `key` value as the engine names keys (the desktop window's spelling:
// "A", "Space", "Return", "Escape", "Left", "F9" …), so developer keys and scripts mean the same
// key in both. Empty for a key the engine has no name for.
#include <string>
#include <string_view>

namespace engine::platform {

std::string keyNameOfDomKey(std::string_view domKey);

}  // namespace engine::platform
