/*
 * Maps a browser key value in three steps: a table of named keys, then single characters, then
 * function keys. Whatever falls through gives an empty string.
 */
#include "engine/platform/dom_key_name.h"

#include <array>
#include <utility>

namespace engine::platform {

std::string keyNameOfDomKey(std::string_view domKey) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kNamed{{
        {" ", "Space"},
        {"Enter", "Return"},
        {"Escape", "Escape"},
        {"Backspace", "Backspace"},
        {"Tab", "Tab"},
        {"Delete", "Delete"},
        {"Home", "Home"},
        {"End", "End"},
        {"PageUp", "PageUp"},
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},
    }};
    // The table goes first because the space is also a single character, which the next step would
    // turn away.
    for (const auto& [dom, name] : kNamed)
        if (dom == domKey) return std::string(name);
    if (domKey.size() == 1) {
        const char c = domKey[0];
        // Letters are named by their capital, so "a" and "A" both give "A".
        if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
        // Other printable ASCII, such as "5", is its own name; control characters and DEL have
        // none.
        if (c > ' ' && c < 0x7f) return std::string(domKey);
        return {};
    }
    // F1 to F12.
    if (domKey.size() <= 3 && domKey.size() >= 2 && domKey[0] == 'F') {
        int number = 0;
        for (char c : domKey.substr(1)) {
            if (c < '0' || c > '9') return {};
            number = number * 10 + (c - '0');
        }
        // "F10" adds up 1, then 10 and is returned as it came; "F13" gives 13 and is refused.
        if (number >= 1 && number <= 12) return std::string(domKey);
    }
    return {};
}

}  // namespace engine::platform
