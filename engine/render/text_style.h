#pragma once
// How a text is set: size, colour, weight, alignment inside its rectangle, wrapping and spacing.
#include <optional>

#include "engine/core/math.h"

namespace engine::render {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // font size (em height) in pixels
    core::Colour colour;
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    std::optional<float> wrapWidth;  // none: lines break only at "\n"
    float lineSpacing = 1;           // times the font's own line height
};

}  // namespace engine::render
