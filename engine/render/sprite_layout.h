#pragma once
// Where each piece of a sprite goes for a draw mode: rectangles of the picture mapped onto
// rectangles of the screen, or (for a radial fill) a fan of triangles. Pure arithmetic, so the
// modes are tested without a renderer; rotation is left to the renderer.
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/sprite_draw.h"

namespace engine::render {

struct SpritePiece {
    Rect destination;  // whole-pixel edges, flips already applied to its position
    Rect source;       // in the pixels of the raster
};

struct FanPoint {
    core::Vec2 position;  // screen pixels, flips applied
    core::Vec2 texture;   // 0..1 across the raster
};

struct SpriteLayout {
    PixelSize rasterSize;  // the size to ask the sprite's pixels at
    std::vector<SpritePiece> pieces;
    std::vector<FanPoint> fan;  // radial fill: the centre first, then the rim clockwise
};

// naturalSize: the picture's own size; vector: whether it can be rasterised at any size (a bitmap
// always has naturalSize pixels). Nothing to draw gives no pieces and no fan.
SpriteLayout layoutSprite(PixelSize naturalSize, bool vector, const SpriteDraw& draw);

// Edges rounded to whole pixels, so neighbouring pieces meet without gaps or overlaps.
Rect snapToPixels(const Rect& r);

}  // namespace engine::render
