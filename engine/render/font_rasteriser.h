#pragma once
// What the text layout asks of a glyph back-end: one face at one size, measuring and drawing a single
// line of UTF-8 text. Choosing faces and breaking lines stay in the layout, the same on every target.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/font_library.h"

namespace engine::render {

// A drawn line: coverage (alpha) per pixel, rows top down.
struct LineCoverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

class RasterFont {
public:
    virtual ~RasterFont() = default;
    // Pixels the line advances.
    virtual int width(std::string_view utf8) = 0;
    // One line's height, and the distance from one line's top to the next's.
    virtual int height() const = 0;
    virtual int lineSkip() const = 0;
    // Empty when the line cannot be drawn.
    virtual LineCoverage draw(std::string_view utf8) = 0;
};

class FontRasteriser {
public:
    virtual ~FontRasteriser() = default;
    // None, with one error line, when the face cannot be opened.
    virtual std::unique_ptr<RasterFont> open(const FontFace& face, int size) = 0;
};

// The back-end this build sets text with.
std::unique_ptr<FontRasteriser> makeFontRasteriser();

}  // namespace engine::render
