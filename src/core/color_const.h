#pragma once
// Colour tags for colouring parts of a text: a six-digit RRGGBB hexadecimal colour in square brackets.
#include <string_view>

namespace game::core {

class ColorConst {
public:
    static constexpr std::string_view RED = "[FF0000]";
    static constexpr std::string_view GREEN = "[01FF00]";
    static constexpr std::string_view BLUE = "[0100FF]";
    static constexpr std::string_view WHITE = "[FFFFFF]";
    static constexpr std::string_view BLACK = "[010000]";
    static constexpr std::string_view GRAY = "[888888]";
    static constexpr std::string_view BROWN = "[3F2A11]";
    static constexpr std::string_view YELLOW = "[FFFF00]";
    static constexpr std::string_view MIDDLE_YELLOW = "[F3BF6A]";
    static constexpr std::string_view EASY_YELLOW = "[F8E1B5]";
    static constexpr std::string_view BROWN_YELLOW = "[FFD800]";
};

}  // namespace game::core
