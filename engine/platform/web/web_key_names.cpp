// The key names a browser's keys are reported under: the desktop's spelling of the same keys, so a
// script or setting means the same key on both.
#include <array>
#include <string>

#include "engine/platform/key_names.h"

namespace engine::platform {

bool isKeyName(std::string_view name) {
    static constexpr std::array<std::string_view, 30> kNamed = {
        "Escape",     "Space",    "Return",    "Backspace",  "Tab",         "Delete",
        "Insert",     "Home",     "End",       "PageUp",     "PageDown",    "Left",
        "Right",      "Up",       "Down",      "Left Shift", "Right Shift", "Left Ctrl",
        "Right Ctrl", "Left Alt", "Right Alt", "CapsLock",   "-",           "=",
        "[",          "]",        ";",         "'",          ",",           ".",
    };
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return true;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string digits(name.substr(1));
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 12) return true;
        }
    }
    for (const std::string_view named : kNamed)
        if (named == name) return true;
    return false;
}

}  // namespace engine::platform
