// The desktop's glyphs: SDL_ttf, one face per font file for every size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/font_rasteriser.h"

namespace engine::render {
namespace {

// One SDL_ttf font (one FreeType face, one shaper) per face of a file, shared by every size drawn
// from it: a face of its own for each size would hold a copy of the font's tables and glyph cache
// each. The face is set to a size just before each use.
class SharedFace {
public:
    SharedFace(TTF_Font* font, int size) : font_(font), size_(size) {}
    ~SharedFace() { TTF_CloseFont(font_); }
    SharedFace(const SharedFace&) = delete;
    SharedFace& operator=(const SharedFace&) = delete;

    // The font at size; none (with one error line) when the face cannot take it.
    TTF_Font* at(int size) {
        if (size != size_) {
            if (TTF_SetFontSize(font_, size) != 0) {
                log::error(std::string("render: cannot set a font's size: ") + TTF_GetError());
                size_ = 0;  // unknown now: set again on the next use
                return nullptr;
            }
            size_ = size;
        }
        return font_;
    }

private:
    TTF_Font* font_;
    int size_;
};

class TtfFont : public RasterFont {
public:
    TtfFont(std::shared_ptr<SharedFace> face, int size, int height, int lineSkip)
        : face_(std::move(face)), size_(size), height_(height), lineSkip_(lineSkip) {}

    int width(std::string_view utf8) override {
        TTF_Font* font = face_->at(size_);
        if (!font) return 0;
        const std::string text(utf8);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    }
    int height() const override { return height_; }
    int lineSkip() const override { return lineSkip_; }

    LineCoverage draw(std::string_view utf8) override {
        TTF_Font* font = face_->at(size_);
        if (!font) return {};
        const std::string text(utf8);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!argb) return {};
        LineCoverage line{argb->w, argb->h,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(argb->w) * argb->h)};
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                line.alpha[static_cast<std::size_t>(y) * argb->w + x] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_FreeSurface(argb);
        return line;
    }

private:
    std::shared_ptr<SharedFace> face_;
    int size_;
    int height_, lineSkip_;
};

class TtfRasteriser : public FontRasteriser {
public:
    TtfRasteriser() {
        if (!TTF_WasInit() && TTF_Init() != 0)
            log::error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
    }

    std::unique_ptr<RasterFont> open(const FontFace& face, int size) override {
        const std::string key = face.file + "#" + std::to_string(face.index);
        // A face no size holds any more is closed.
        std::shared_ptr<SharedFace> shared = faces_[key].lock();
        TTF_Font* font = shared ? shared->at(size) : openFile(face, size, shared);
        if (!font) return nullptr;
        faces_[key] = shared;
        return std::make_unique<TtfFont>(shared, size, TTF_FontHeight(font), TTF_FontLineSkip(font));
    }

private:
    TTF_Font* openFile(const FontFace& face, int size, std::shared_ptr<SharedFace>& shared) {
        // Read from the file as FreeType asks: it keeps its own copy of whatever it needs, so a mapping
        // of the file would only hold the same bytes a second time.
        TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
        if (!font) {
            log::error("render: cannot open font " + face.file + ": " + TTF_GetError());
            return nullptr;
        }
        shared = std::make_shared<SharedFace>(font, size);
        return font;
    }

    std::unordered_map<std::string, std::weak_ptr<SharedFace>> faces_;
};

}  // namespace

std::unique_ptr<FontRasteriser> makeFontRasteriser() {
    return std::make_unique<TtfRasteriser>();
}

}  // namespace engine::render
