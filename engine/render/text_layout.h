#pragma once
// Sets text in lines: picks a font covering the text, breaks lines at "\n" and, with a wrap width,
// between words or between any two CJK characters; measures and rasterises the result. Needs no
// window and no renderer, so layout works headless too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/text_style.h"

namespace engine::render {

struct TextLine {
    std::string text;
    int width = 0;  // pixels
};

struct TextBlock {
    FontFace face;
    std::vector<TextLine> lines;
    int lineHeight = 0;   // one line's height
    int lineAdvance = 0;  // top of one line to the top of the next (line spacing applied)
    PixelSize size;       // widest line by the lines' total height; zero for empty text
};

class TextLayout {
public:
    // Without a library of its own: the game's shipped fonts first, the system's after them.
    explicit TextLayout(std::shared_ptr<FontLibrary> fonts = nullptr);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Empty text, or no usable font (one error line), gives an empty block. Laid-out blocks are
    // cached; the reference holds until the next call.
    const TextBlock& layout(std::string_view text, const TextStyle& style);
    PixelSize measure(std::string_view text, const TextStyle& style) { return layout(text, style).size; }

    // The laid-out block in white on transparent (colour is applied when drawing, so a colour
    // change costs nothing), each line aligned horizontally within the block.
    Image rasterise(std::string_view text, const TextStyle& style);

    FontLibrary& fonts() { return *fonts_; }

private:
    struct Caches;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace engine::render
