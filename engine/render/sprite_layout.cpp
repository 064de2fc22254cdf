/*
 * Turns a draw request into rectangles or fan points: layoutSprite snaps the destination to whole
 * pixels, passes it to the helper for the draw mode, then mirrors the result for flips. The
 * helpers work unflipped and append to the one SpriteLayout handed through them. Rectangles go
 * through addPiece; a partial clockwise fill goes through layoutRadial instead. rasterSize has to
 * be settled before any source rectangle is computed, because sources are measured in its pixels.
 */
#include "engine/render/sprite_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::render {
namespace {

// Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2, so shifting a rectangle by whole
// pixels keeps its rounded size.
float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}

Rect fromEdges(float left, float top, float right, float bottom) {
    return {left, top, right - left, bottom - top};
}

// At least 1 each way, because layoutSliced divides by a ratio made from this size.
PixelSize roundedSize(float width, float height) {
    return {std::max(1, static_cast<int>(std::lround(width))),
            std::max(1, static_cast<int>(std::lround(height)))};
}

// Pieces given the same edge round it alike and so meet. A piece thinner than a pixel can round to
// nothing and is dropped.
void addPiece(SpriteLayout& layout, float left, float top, float right, float bottom, const Rect& source) {
    const Rect destination = snapToPixels(fromEdges(left, top, right, bottom));
    if (destination.empty() || source.empty()) return;
    layout.pieces.push_back({destination, source});
}

void layoutSliced(SpriteLayout& layout, PixelSize natural, bool vector, const Rect& dest,
                  const SpriteDraw& draw) {
    const float scale = std::max(draw.pixelScale, 0.0f);
    // Art is asked for at its on-screen scale: 32 pixels at pixelScale 1.5 give a raster of 48.
    layout.rasterSize = vector ? roundedSize(natural.width * scale, natural.height * scale) : natural;
    const float rw = static_cast<float>(layout.rasterSize.width),
                rh = static_cast<float>(layout.rasterSize.height);
    const float perPictureX = rw / static_cast<float>(natural.width);
    const float perPictureY = rh / static_cast<float>(natural.height);
    const SliceBorders& b = draw.borders;

    // Source borders may not cross; screen borders shrink together when the destination is too small.
    float sl = std::clamp(b.left * perPictureX, 0.0f, rw),
          sr = std::clamp(b.right * perPictureX, 0.0f, rw - sl);
    // Top is served before bottom, as left before right: in a bitmap 32 wide with both side
    // borders 20, sl stays 20 and sr is cut to 12.
    float st = std::clamp(b.top * perPictureY, 0.0f, rh),
          sb = std::clamp(b.bottom * perPictureY, 0.0f, rh - st);
    float dl = sl / perPictureX * scale, dr = sr / perPictureX * scale;
    float dt = st / perPictureY * scale, db = sb / perPictureY * scale;
    // With dl 20, dr 12 and a destination 16 wide, f is 0.5: the corners become 10 and 6, and the
    // empty centre column is dropped by addPiece.
    if (dl + dr > dest.width) {
        const float f = dest.width / (dl + dr);
        dl *= f, dr *= f;
    }
    if (dt + db > dest.height) {
        const float f = dest.height / (dt + db);
        dt *= f, db *= f;
    }
    const std::array<float, 4> dx{dest.x, dest.x + dl, dest.right() - dr, dest.right()};
    const std::array<float, 4> dy{dest.y, dest.y + dt, dest.bottom() - db, dest.bottom()};
    const std::array<float, 4> sx{0, sl, rw - sr, rw};
    const std::array<float, 4> sy{0, st, rh - sb, rh};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t col = 0; col < 3; ++col)
            addPiece(layout, dx[col], dy[row], dx[col + 1], dy[row + 1],
                     fromEdges(sx[col], sy[row], sx[col + 1], sy[row + 1]));
}

void layoutTiled(SpriteLayout& layout, PixelSize natural, bool vector, const Rect& dest,
                 const SpriteDraw& draw) {
    // Limits the number of pieces: a 1-pixel picture at scale 1 over 1024 pixels gets tiles 4
    // wide, not 1.
    constexpr float mostTilesASide = 256;
    const float scale = std::max(draw.pixelScale, 0.0f);
    // The floor of 1 keeps the loop steps below positive even when pixelScale is 0 or less.
    const float tileWidth = std::max({natural.width * scale, dest.width / mostTilesASide, 1.0f});
    const float tileHeight = std::max({natural.height * scale, dest.height / mostTilesASide, 1.0f});
    layout.rasterSize = vector ? roundedSize(tileWidth, tileHeight) : natural;
    const float rw = static_cast<float>(layout.rasterSize.width),
                rh = static_cast<float>(layout.rasterSize.height);
    for (float top = dest.y; top < dest.bottom(); top += tileHeight) {
        const float bottom = std::min(top + tileHeight, dest.bottom());
        for (float left = dest.x; left < dest.right(); left += tileWidth) {
            const float right = std::min(left + tileWidth, dest.right());
            // A tile cut at the far edge shows the same share of the picture: over 100 pixels with
            // tiles of 64, the second is 36 wide and takes 36/64 of the raster.
            addPiece(layout, left, top, right, bottom,
                     {0, 0, rw * (right - left) / tileWidth, rh * (bottom - top) / tileHeight});
        }
    }
}

// Finds where a ray from the centre, turned clockwise from straight up, leaves the rectangle. The
// nearer of the side edge (tx) and the top or bottom edge (ty) is hit first. For 200x100 at 90
// degrees, tx is 100 and ty infinite: the middle of the right edge.
core::Vec2 rimPoint(const Rect& dest, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(radians), dy = -std::cos(radians);
    const float hw = dest.width / 2, hh = dest.height / 2;
    const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
    const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
    const float t = std::min(tx, ty);
    return {dest.x + hw + dx * t, dest.y + hh + dy * t};
}

void layoutRadial(SpriteLayout& layout, const Rect& dest, float amount) {
    const auto point = [&dest](core::Vec2 p) {
        return FanPoint{p, {(p.x - dest.x) / dest.width, (p.y - dest.y) / dest.height}};
    };
    const float sweep = amount * 360.0f;
    // The angle of the top right corner; the others follow by symmetry. For 200x100 they lie near
    // 63.4, 116.6, 243.4 and 296.6 degrees.
    const float corner = std::atan2(dest.width, dest.height) * 180.0f / std::numbers::pi_v<float>;
    layout.fan.push_back(point({dest.x + dest.width / 2, dest.y + dest.height / 2}));
    layout.fan.push_back(point(rimPoint(dest, 0)));
    // Corners already swept past join the rim in angle order; without them a triangle's straight
    // edge would slice the corner off.
    for (const float at : {corner, 180 - corner, 180 + corner, 360 - corner})
        if (at < sweep) layout.fan.push_back(point(rimPoint(dest, at)));
    layout.fan.push_back(point(rimPoint(dest, sweep)));
}

void layoutFilled(SpriteLayout& layout, const Rect& dest, const SpriteDraw& draw) {
    const float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const float rw = static_cast<float>(layout.rasterSize.width),
                rh = static_cast<float>(layout.rasterSize.height);
    Rect shown = dest;
    switch (draw.fillDirection) {
        case FillDirection::LeftToRight:
            // Rounded before the source is computed: half of 101 pixels shows 51, and the source
            // is then 51/101 of the raster.
            shown.width = roundHalfUp(dest.width * amount);
            break;
        case FillDirection::RightToLeft:
            shown.width = roundHalfUp(dest.width * amount);
            shown.x = dest.right() - shown.width;
            break;
        case FillDirection::TopToBottom:
            shown.height = roundHalfUp(dest.height * amount);
            break;
        case FillDirection::BottomToTop:
            shown.height = roundHalfUp(dest.height * amount);
            shown.y = dest.bottom() - shown.height;
            break;
        case FillDirection::ClockwiseFromTop:
            // A full turn needs no fan and is drawn as the whole rectangle below.
            if (amount < 1) {
                layoutRadial(layout, dest, amount);
                return;
            }
            break;
    }
    // The source follows the snapped screen edges, so the cut falls on the same fraction of both.
    const Rect source{(shown.x - dest.x) / dest.width * rw, (shown.y - dest.y) / dest.height * rh,
                      shown.width / dest.width * rw, shown.height / dest.height * rh};
    addPiece(layout, shown.x, shown.y, shown.right(), shown.bottom(), source);
}

// Flips mirror the whole drawn result within the destination.
void mirror(SpriteLayout& layout, const Rect& dest, bool horizontal, bool vertical) {
    // In a destination from 10 to 110, a piece from 10 to 40 moves to 80 to 110. Its source
    // rectangle is left as it was.
    for (auto& piece : layout.pieces) {
        if (horizontal) piece.destination.x = dest.x + (dest.right() - piece.destination.right());
        if (vertical) piece.destination.y = dest.y + (dest.bottom() - piece.destination.bottom());
    }
    for (auto& point : layout.fan) {
        if (horizontal) point.position.x = dest.x + (dest.right() - point.position.x);
        if (vertical) point.position.y = dest.y + (dest.bottom() - point.position.y);
    }
}

}  // namespace

Rect snapToPixels(const Rect& r) {
    return fromEdges(roundHalfUp(r.x), roundHalfUp(r.y), roundHalfUp(r.right()), roundHalfUp(r.bottom()));
}

SpriteLayout layoutSprite(PixelSize naturalSize, bool vector, const SpriteDraw& draw) {
    SpriteLayout layout;
    const Rect dest = snapToPixels(draw.destination);
    // Tested after snapping, so the helpers can divide by the destination's and the picture's
    // sides.
    if (dest.empty() || naturalSize.width <= 0 || naturalSize.height <= 0) return layout;
    const PixelSize drawnSize{static_cast<int>(dest.width), static_cast<int>(dest.height)};
    // Simple and Filled use this size; Sliced and Tiled set their own.
    layout.rasterSize = vector ? drawnSize : naturalSize;
    const float rw = static_cast<float>(layout.rasterSize.width),
                rh = static_cast<float>(layout.rasterSize.height);
    switch (draw.mode) {
        case DrawMode::Simple:
            addPiece(layout, dest.x, dest.y, dest.right(), dest.bottom(), {0, 0, rw, rh});
            break;
        case DrawMode::Sliced:
            layoutSliced(layout, naturalSize, vector, dest, draw);
            break;
        case DrawMode::Tiled:
            layoutTiled(layout, naturalSize, vector, dest, draw);
            break;
        case DrawMode::Filled:
            layoutFilled(layout, dest, draw);
            break;
    }
    mirror(layout, dest, draw.flipHorizontal, draw.flipVertical);
    return layout;
}

}  // namespace engine::render
