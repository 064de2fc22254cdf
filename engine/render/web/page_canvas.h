#pragma once
// The page's one canvas the game draws on and takes input from. Its drawing buffer follows its box
// on the page times devicePixelRatio, so the game draws in the screen's own pixels.
#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine::render {

// The canvas as a CSS selector; the page holds <canvas id="canvas">.
inline constexpr const char* kPageCanvas = "#canvas";
// The CSS family the page loads the game's faces under, in weights 400 and 700 (app/web/load_fonts.js).
inline constexpr const char* kPageFontFamily = "ravo";

// Whether the program runs in a page that has the canvas (not, say, under Node).
bool hasPageCanvas();
// Sizes the buffer to the box times devicePixelRatio (at least 1 x 1); the buffer's size.
PixelSize fitPageCanvas();
// Buffer pixels per CSS pixel of the box, across and down.
core::Vec2 pageCanvasScale();

}  // namespace engine::render
