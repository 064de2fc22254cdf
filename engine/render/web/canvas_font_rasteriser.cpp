// Text in the browser: a 2D canvas measures (measureText) and draws (fillText) each line with the
// page's fonts, and hands back its coverage; the layout around it is the desktop's. Without a page
// (under Node) the game's font files are read instead.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "engine/render/font_rasteriser.h"
#include "engine/render/stb/stb_truetype_rasteriser.h"
#include "engine/render/web/page_canvas.h"

namespace engine::render {
namespace {

// One 2D context for all text; an OffscreenCanvas where there is one, which never touches the page.
EM_JS(void, ravo_text_start, (), {
    if (Module.ravoText) return;
    const canvas =
        typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
    Module.ravoText = canvas.getContext('2d', {willReadFrequently : true});
});

EM_JS(int, ravo_text_width, (const char* font, const char* text), {
    const context = Module.ravoText;
    context.font = UTF8ToString(font);
    return Math.ceil(context.measureText(UTF8ToString(text)).width);
});

// The font's ascent and descent in whole pixels, into metrics[0] and metrics[1].
EM_JS(void, ravo_text_metrics, (const char* font, int* metrics), {
    const context = Module.ravoText;
    context.font = UTF8ToString(font);
    const m = context.measureText('Hg\u4e2d');
    const ascent = m.fontBoundingBoxAscent != undefined ? m.fontBoundingBoxAscent : m.actualBoundingBoxAscent;
    const descent =
        m.fontBoundingBoxDescent != undefined ? m.fontBoundingBoxDescent : m.actualBoundingBoxDescent;
    HEAP32[metrics >> 2] = Math.ceil(ascent);
    HEAP32[(metrics >> 2) + 1] = Math.ceil(descent);
});

// Draws one line in white with its baseline at `ascent` into width x height pixels and copies the
// coverage (alpha) out, one byte a pixel.
EM_JS(void, ravo_text_draw,
      (const char* font, const char* text, int ascent, int width, int height, unsigned char* out), {
          const context = Module.ravoText;
          const canvas = context.canvas;
          if (canvas.width < width || canvas.height < height) {
              canvas.width = Math.max(canvas.width, width);
              canvas.height = Math.max(canvas.height, height);
          }
          context.clearRect(0, 0, width, height);
          context.font = UTF8ToString(font);
          context.fillStyle = '#fff';
          context.textBaseline = 'alphabetic';
          context.textAlign = 'left';
          context.fillText(UTF8ToString(text), 0, ascent);
          const data = context.getImageData(0, 0, width, height).data;
          for (let i = 0, n = width * height; i < n; ++i) HEAPU8[out + i] = data[i * 4 + 3];
      });

class CanvasFont : public RasterFont {
public:
    explicit CanvasFont(std::string font) : font_(std::move(font)) {
        int metrics[2] = {0, 0};
        ravo_text_metrics(font_.c_str(), metrics);
        ascent_ = metrics[0];
        height_ = std::max(1, metrics[0] + metrics[1]);
    }

    int width(std::string_view utf8) override {
        if (utf8.empty()) return 0;
        return ravo_text_width(font_.c_str(), std::string(utf8).c_str());
    }
    int height() const override { return height_; }
    int lineSkip() const override { return height_; }

    LineCoverage draw(std::string_view utf8) override {
        LineCoverage line;
        line.width = width(utf8);
        line.height = height_;
        if (line.width <= 0) return {};
        line.alpha.resize(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height));
        ravo_text_draw(font_.c_str(), std::string(utf8).c_str(), ascent_, line.width, line.height,
                       line.alpha.data());
        return line;
    }

private:
    std::string font_;  // as CSS writes it: "700 24px ravo, sans-serif"
    int ascent_ = 0;
    int height_ = 1;
};

class CanvasFontRasteriser : public FontRasteriser {
public:
    CanvasFontRasteriser() { ravo_text_start(); }

    std::unique_ptr<RasterFont> open(const FontFace& face, int size) override {
        // The face's index is its weight in the family: 0 regular, 1 bold.
        return std::make_unique<CanvasFont>(std::string(face.index == 1 ? "700 " : "400 ") +
                                            std::to_string(std::clamp(size, 1, 1024)) + "px " + face.family +
                                            ", sans-serif");
    }
};

}  // namespace

std::unique_ptr<FontRasteriser> makeFontRasteriser() {
    if (!hasPageCanvas()) return makeFontFileRasteriser();
    return std::make_unique<CanvasFontRasteriser>();
}

}  // namespace engine::render
