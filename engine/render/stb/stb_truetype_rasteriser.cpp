// Glyphs on stb_truetype, where FreeType is not there (the WebAssembly build). Sizes are pixels per
// em, as SDL_ttf's are at 72 dpi; lines are set by the glyphs' advances and kerning, without shaping.
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/stb/font_file.h"
#include "engine/render/stb/stb_truetype_rasteriser.h"
#include "engine/render/utf8.h"

namespace engine::render {
namespace {

// One font at one size. width and draw both walk the text through forEachGlyph, so a line is
// measured and drawn with the same advances and kerning.
class StbFont : public RasterFont {
public:
    StbFont(std::shared_ptr<const FontFile> file, int size) : file_(std::move(file)) {
        const stbtt_fontinfo& info = file_->info();
        scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        ascent_ = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
        // descent is negative below the baseline, so subtracting its floor adds room: an ascent of
        // 11.3 and a descent of -3.2 pixels give 12 + 4 = 16.
        height_ = ascent_ - static_cast<int>(std::floor(static_cast<float>(descent) * scale_));
        lineSkip_ = height_ + static_cast<int>(std::lround(static_cast<float>(gap) * scale_));
    }

    int width(std::string_view utf8) override {
        float x = 0;
        forEachGlyph(utf8, [&](int, float advance) { x += advance; });
        return static_cast<int>(std::ceil(x));
    }
    int height() const override { return height_; }
    int lineSkip() const override { return lineSkip_; }

    // The coverage is as wide as the advances add up to and height_ tall; parts of a glyph
    // reaching outside that are cut off.
    LineCoverage draw(std::string_view utf8) override {
        const int w = width(utf8);
        if (w <= 0) return {};
        LineCoverage line{w, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * height_)};
        const stbtt_fontinfo& info = file_->info();
        float x = 0;
        std::vector<std::uint8_t> glyph;
        forEachGlyph(utf8, [&](int index, float advance) {
            // The fraction goes to the rasteriser and the whole part places the bitmap: at x 10.75
            // the glyph is drawn shifted by 0.75 from column 10.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info, index, scale_, scale_, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale_, scale_, shift, 0,
                                              index);
                // y0 counts downwards from the baseline and is negative above it, so adding
                // ascent_ gives the row within the line.
                const int left = static_cast<int>(std::floor(x)) + x0, top = ascent_ + y0;
                // Starting at -top and -left skips rows and columns that fall before the line's
                // buffer.
                for (int gy = std::max(0, -top); gy < gh && top + gy < height_; ++gy)
                    for (int gx = std::max(0, -left); gx < gw && left + gx < w; ++gx) {
                        std::uint8_t& out = line.alpha[static_cast<std::size_t>(top + gy) * w + left + gx];
                        // Where neighbouring glyphs overlap the stronger coverage wins;
                        // overwriting would let one glyph's empty pixels erase the other.
                        out = std::max(out, glyph[static_cast<std::size_t>(gy) * gw + gx]);
                    }
            }
            x += advance;
        });
        return line;
    }

private:
    // Each glyph with its advance, kerning against the next included.
    template <class Visit>
    void forEachGlyph(std::string_view utf8, Visit visit) const {
        const stbtt_fontinfo& info = file_->info();
        const auto chars = decodeUtf8(utf8);
        int previous = -1;  // the glyph waiting for its kerning against the next
        float pending = 0;  // its advance
        for (const auto& c : chars) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c.code));
            // A glyph is visited one step late, since its kerning depends on the one after it.
            // With advances 10 and 8 and a kerning of -1, the visits get 9 and then 8.
            if (previous >= 0)
                visit(
                    previous,
                    pending + static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, index)) * scale_);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            pending = static_cast<float>(advance) * scale_;
            previous = index;
        }
        // The last glyph has no successor and keeps its plain advance. Empty text visits nothing.
        if (previous >= 0) visit(previous, pending);
    }

    // Shared ownership keeps alive the font bytes that info() points into.
    std::shared_ptr<const FontFile> file_;
    float scale_ = 1;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0;
};

class StbRasteriser : public FontRasteriser {
public:
    std::unique_ptr<RasterFont> open(const FontFace& face, int size) override {
        auto& file = files_[{face.file, face.index}];
        // Sizes of the same face share one FontFile. A failed open leaves null in the map, so the
        // next request tries the file again.
        if (!file) file = FontFile::open(face.file, face.index);
        if (!file) return nullptr;
        return std::make_unique<StbFont>(file, size);
    }

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<const FontFile>> files_;
};

}  // namespace

std::unique_ptr<FontRasteriser> makeFontFileRasteriser() {
    return std::make_unique<StbRasteriser>();
}

}  // namespace engine::render
