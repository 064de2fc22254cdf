/*
 * Turns a string and a style into measured lines, and those lines into a white picture whose alpha
 * is the glyph coverage. layout() looks in a block cache first; on a miss it picks a face, opens
 * it through a font cache, decodes the text and hands each paragraph to the line breaker.
 * rasterise() goes through layout() and fetches the font again by the face kept in the block.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "engine/render/font_rasteriser.h"
#include "engine/render/lru_cache.h"
#include "engine/render/utf8.h"

namespace engine::render {
namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Punctuation that must not start a line, and punctuation that must not end one.
bool closesPhrase(char32_t c) {
    return std::u32string_view(U"，。、；：！？）》」』】〕〉”’,.;:!?)]}…%").find(c) !=
           std::u32string_view::npos;
}
bool opensPhrase(char32_t c) {
    return std::u32string_view(U"（《「『【〔〈“‘([{").find(c) != std::u32string_view::npos;
}

// Needs i of at least 1, as it looks at the character before. The refusals come first, since CJK
// punctuation also counts as wide script: in 你好，世 a break may come before 好 and 世 but not before
// the comma.
bool mayBreakBefore(const std::vector<Utf8Char>& chars, std::size_t i) {
    const char32_t before = chars[i - 1].code, here = chars[i].code;
    if (isSpace(here) || closesPhrase(here) || opensPhrase(before)) return false;
    return isSpace(before) || isWideScript(before) || isWideScript(here);
}

// Breaks one paragraph (no "\n" inside) into lines no wider than the wrap width where possible.
class ParagraphBreaker {
public:
    ParagraphBreaker(RasterFont& font, std::string_view text, const std::vector<Utf8Char>& chars)
        : font_(font), text_(text), chars_(chars) {}

    // Fills each line greedily. With 10-pixel characters and a wrap of 50, "ab cd ef" is 80 wide:
    // the break at 3 fits with 20, the one at 6 with 50 once its space is trimmed, so the lines
    // are "ab cd" and "ef". Each round moves start on by at least one character, so even a wrap of
    // 0 ends.
    void breakInto(std::size_t first, std::size_t last, const std::optional<float>& wrap,
                   std::vector<TextLine>& lines) const {
        if (!wrap) {
            emit(first, last, lines);
            return;
        }
        std::size_t start = first;
        while (true) {
            if (widthOf(start, trimEnd(start, last)) <= *wrap) {
                emit(start, trimEnd(start, last), lines);
                return;
            }
            std::size_t fit = start;
            for (std::size_t b = start + 1; b < last; ++b) {
                if (!mayBreakBefore(chars_, b)) continue;
                if (widthOf(start, trimEnd(start, b)) > *wrap) break;
                fit = b;
            }
            if (fit == start) {
                // Not even the first word fits: cut it between characters, one at least.
                fit = start + 1;
                while (fit < last && widthOf(start, fit + 1) <= *wrap) ++fit;
            }
            emit(start, trimEnd(start, fit), lines);
            // Spaces at a break belong to neither line; only those at the paragraph's start are
            // kept.
            start = fit;
            while (start < last && isSpace(chars_[start].code)) ++start;
            if (start >= last) return;
        }
    }

private:
    // One past the last character stands for the end of the text, so a slice may run up to
    // chars_.size().
    std::size_t byteAt(std::size_t index) const {
        return index < chars_.size() ? chars_[index].offset : text_.size();
    }
    std::string_view slice(std::size_t from, std::size_t to) const {
        return text_.substr(byteAt(from), byteAt(to) - byteAt(from));
    }
    std::size_t trimEnd(std::size_t from, std::size_t to) const {
        while (to > from && isSpace(chars_[to - 1].code)) --to;
        return to;
    }
    int widthOf(std::size_t from, std::size_t to) const {
        if (to <= from) return 0;
        return font_.width(slice(from, to));
    }
    void emit(std::size_t from, std::size_t to, std::vector<TextLine>& lines) const {
        lines.push_back({std::string(slice(from, to)), widthOf(from, to)});
    }

    RasterFont& font_;
    std::string_view text_;
    const std::vector<Utf8Char>& chars_;
};

// Size 24, regular, no wrap and spacing 1 give "24r|-|1.000000|" and then the text, which goes
// last so that a "|" inside it cannot pass for a separator. Colour and alignment are left out
// because they change no line; a new style field that moves breaks or widths must be added here.
std::string blockKey(std::string_view text, const TextStyle& style) {
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + "|" +
                      (style.wrapWidth ? std::to_string(*style.wrapWidth) : "-") + "|" +
                      std::to_string(style.lineSpacing) + "|";
    key.append(text);
    return key;
}

}  // namespace

struct TextLayout::Caches {
    std::unique_ptr<FontRasteriser> rasteriser = makeFontRasteriser();
    LruCache<std::string, std::unique_ptr<RasterFont>> fonts{16};
    LruCache<std::string, TextBlock> blocks{512};
    std::set<std::string> unopenable;  // reported once each
    TextBlock empty;

    // The cache keeps ownership, so use the pointer before opening another font. A face that fails
    // at one size is remembered and not tried again at that size.
    RasterFont* open(const FontFace& face, int size) {
        const std::string key = face.file + "#" + std::to_string(face.index) + "@" + std::to_string(size);
        if (auto* font = fonts.find(key)) return font->get();
        if (unopenable.count(key)) return nullptr;
        auto font = rasteriser->open(face, size);
        if (!font) {
            unopenable.insert(key);
            return nullptr;
        }
        return fonts.put(key, std::move(font)).get();
    }
};

TextLayout::TextLayout(std::shared_ptr<FontLibrary> fonts)
    : fonts_(fonts ? std::move(fonts)
                   : std::make_shared<FontLibrary>(FontLibrary::defaultFamilies(), findShippedFonts())),
      caches_(std::make_unique<Caches>()) {}

// Defined here because the unique_ptr needs the complete Caches to delete it.
TextLayout::~TextLayout() = default;

const TextBlock& TextLayout::layout(std::string_view text, const TextStyle& style) {
    if (text.empty()) return caches_->empty;
    const std::string key = blockKey(text, style);
    if (const auto* cached = caches_->blocks.find(key)) return *cached;

    TextBlock block;
    const auto face = fonts_->faceFor(text, style.bold);
    // rasterise() clamps the size the same way, so both reach the same font key.
    RasterFont* font = face ? caches_->open(*face, std::clamp(style.size, 1, 1024)) : nullptr;
    if (!font) return caches_->empty;
    block.face = *face;

    const auto chars = decodeUtf8(text);
    const ParagraphBreaker breaker(*font, text, chars);
    std::size_t first = 0;
    // Runs one step past the last character so that the end closes a paragraph too: "a\n\nb" gives
    // "a", an empty line and "b".
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].code != U'\n') continue;
        breaker.breakInto(first, i, style.wrapWidth, block.lines);
        first = i + 1;
    }

    block.lineHeight = font->height();
    block.lineAdvance = std::max(1, static_cast<int>(std::lround(font->lineSkip() * style.lineSpacing)));
    for (const auto& line : block.lines) block.size.width = std::max(block.size.width, line.width);
    block.size.height = block.lineHeight + static_cast<int>(block.lines.size() - 1) * block.lineAdvance;
    return caches_->blocks.put(key, std::move(block));
}

Image TextLayout::rasterise(std::string_view text, const TextStyle& style) {
    const TextBlock& block = layout(text, style);
    if (block.size.width <= 0 || block.size.height <= 0) return {};
    // Opening a font leaves the block cache alone, so the reference to the block still holds.
    RasterFont* font = caches_->open(block.face, std::clamp(style.size, 1, 1024));
    if (!font) return {};

    Image image(block.size.width, block.size.height);
    image.fill({255, 255, 255, 0});
    const float alignShare = style.horizontal == HorizontalAlign::Left     ? 0.0f
                             : style.horizontal == HorizontalAlign::Centre ? 0.5f
                                                                           : 1.0f;
    for (std::size_t n = 0; n < block.lines.size(); ++n) {
        const auto& line = block.lines[n];
        if (line.text.empty()) continue;
        const LineCoverage drawn = font->draw(line.text);
        if (drawn.alpha.empty()) continue;
        const int left = static_cast<int>(std::floor((block.size.width - line.width) * alignShare));
        const int top = static_cast<int>(n) * block.lineAdvance;
        // Overlapping lines (spacing below 1) keep the stronger coverage of each pixel.
        const int firstX = std::max(0, -left), lastX = std::min(drawn.width, block.size.width - left);
        const int lastY = std::min(drawn.height, block.size.height - top);
        for (int y = std::max(0, -top); y < lastY; ++y) {
            const std::uint8_t* row = drawn.alpha.data() + static_cast<std::size_t>(y) * drawn.width;
            // Points at an alpha byte, so steps of 4 leave the white colour bytes as they are.
            std::uint8_t* out =
                image.data() +
                (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(block.size.width) +
                 static_cast<std::size_t>(left)) *
                    4 +
                3;
            for (int x = firstX; x < lastX; ++x) out[x * 4] = std::max(out[x * 4], row[x]);
        }
    }
    return image;
}

}  // namespace engine::render
