#pragma once
// How one sprite is drawn: where, turned how far, tinted, flipped, and in which mode.
#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine::render {

enum class DrawMode {
    Simple,  // the whole picture stretched over the destination
    Sliced,  // nine pieces: corners unscaled, edges stretched one way, centre both ways
    Tiled,   // repeated at its own size from the top-left corner, cut at the far edges
    Filled,  // only part shown (progress bars, clocks)
};

enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop, ClockwiseFromTop };

// Border widths in the picture's own pixels.
struct SliceBorders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteDraw {
    Rect destination;
    Rotation rotation;
    core::Colour tint;  // multiplies every pixel
    float alpha = 1;    // multiplies tint.a
    // Flips mirror the whole drawn result within the destination, so a flipped fill starts at the
    // other side.
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool greyscale = false;  // the luminance of each tinted pixel, for disabled looks
    DrawMode mode = DrawMode::Simple;
    SliceBorders borders;  // Sliced
    float pixelScale = 1;  // Sliced and Tiled: screen pixels per picture pixel (borders, tile size)
    float fillAmount = 1;  // Filled: 0 shows nothing, 1 all
    FillDirection fillDirection = FillDirection::LeftToRight;
};

}  // namespace engine::render
