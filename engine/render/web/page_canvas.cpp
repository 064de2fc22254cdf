/*
 * Finds the page's canvas, sizes its drawing buffer to its box in screen pixels, and tells how
 * many buffer pixels a CSS pixel covers.
 */
#include "engine/render/web/page_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// typeof lets this run where there is no document; a plain mention would throw.
EM_JS(int, ravo_has_page_canvas, (const char* selector),
      { return typeof document != 'undefined' && document.querySelector(UTF8ToString(selector)) ? 1 : 0; });

}  // namespace

bool hasPageCanvas() {
    return ravo_has_page_canvas(kPageCanvas) != 0;
}

PixelSize fitPageCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kPageCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A box 800 wide at ratio 1.25 gives 1000; a collapsed box still gives 1.
    const PixelSize size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                         std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kPageCanvas, &width, &height);
    // Setting the size clears the canvas: only when it changes.
    if (width != size.width || height != size.height)
        emscripten_set_canvas_element_size(kPageCanvas, size.width, size.height);
    return size;
}

core::Vec2 pageCanvasScale() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kPageCanvas, &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kPageCanvas, &width, &height);
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    // Taken from the buffer as it is now, so it holds between a change of the box and the next
    // fit. An empty box falls back to the ratio instead of dividing by zero.
    return {cssWidth > 0 ? static_cast<float>(width / cssWidth) : ratio,
            cssHeight > 0 ? static_cast<float>(height / cssHeight) : ratio};
}

}  // namespace engine::render
