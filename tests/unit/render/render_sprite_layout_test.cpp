/*
 * Checks the arithmetic that turns a sprite's size and a SpriteDraw into geometry, with no
 * renderer or picture file involved. Each test fills in a draw, calls layoutSprite and reads back
 * pieces, which pair a destination with a source rectangle, or a fan of vertices for radial fills.
 * Some tests lay the same draw out again after changing one field, so the earlier settings still
 * apply there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_layout.h"

using engine::render::DrawMode;
using engine::render::FillDirection;
using engine::render::layoutSprite;
using engine::render::PixelSize;
using engine::render::Rect;
using engine::render::snapToPixels;
using engine::render::SpriteDraw;

TEST(RenderSpriteLayout, SnapsEdgesSoNeighboursMeetWithoutGaps) {
    // Edges are rounded, not sizes: the right edge 10.4 + 9.2 = 19.6 becomes 20, so the width is
    // 20 - 10 = 10, although 9.2 alone would round to 9.
    EXPECT_EQ(snapToPixels({10.4f, 0.6f, 9.2f, 2.0f}), (Rect{10, 1, 10, 2}));
    // Two pieces that share an edge at 30.5 both end and start at 31.
    EXPECT_EQ(snapToPixels({10.2f, 0, 20.3f, 1}).right(), snapToPixels({30.5f, 0, 5, 1}).x);
}

TEST(RenderSpriteLayout, SlicedCornersKeepTheirSizeAndShrinkTogetherWhenThereIsNoRoom) {
    SpriteDraw draw;
    draw.mode = DrawMode::Sliced;
    // Borders run left, top, right, bottom, as the corner sizes below show: 4x3 at the top left,
    // 2x1 at the bottom right.
    draw.borders = {4, 3, 2, 1};
    draw.destination = {0, 0, 100, 50};
    auto layout = layoutSprite({12, 12}, false, draw);
    ASSERT_EQ(layout.pieces.size(), 9u);
    EXPECT_EQ(layout.pieces[0].destination, (Rect{0, 0, 4, 3}));
    EXPECT_EQ(layout.pieces[0].source, (Rect{0, 0, 4, 3}));
    // Pieces go row by row from the top left, so 8 is the bottom-right corner: 100 - 2 = 98 and 50
    // - 1 = 49.
    EXPECT_EQ(layout.pieces[8].destination, (Rect{98, 49, 2, 1}));
    EXPECT_EQ(layout.pieces[8].source, (Rect{10, 11, 2, 1}));
    EXPECT_EQ(layout.pieces[4].destination, (Rect{4, 3, 94, 46}));  // the centre stretches

    draw.destination = {0, 0, 3, 50};  // narrower than left + right borders (6)
    layout = layoutSprite({12, 12}, false, draw);
    ASSERT_EQ(layout.pieces.size(), 6u);  // the centre column has no width left
    // Both side borders shrink by 3/6, so 4 becomes 2 and 2 becomes 1. The height still has room,
    // so the top border stays 3.
    EXPECT_EQ(layout.pieces[0].destination, (Rect{0, 0, 2, 3}));
    EXPECT_EQ(layout.pieces[1].destination, (Rect{2, 0, 1, 3}));
}

TEST(RenderSpriteLayout, SlicedVectorArtIsRasterisedAtItsScaledSizeWithBordersScaledAlong) {
    SpriteDraw draw;
    draw.mode = DrawMode::Sliced;
    draw.borders = {4, 4, 4, 4};
    draw.pixelScale = 2;
    draw.destination = {0, 0, 100, 100};
    const auto layout = layoutSprite({12, 12}, true, draw);
    EXPECT_EQ(layout.rasterSize, (PixelSize{24, 24}));
    // Source rectangles count raster pixels, so the border of 4 becomes 8 on both sides of the
    // copy.
    EXPECT_EQ(layout.pieces[0].destination, (Rect{0, 0, 8, 8}));
    EXPECT_EQ(layout.pieces[0].source, (Rect{0, 0, 8, 8}));
}

TEST(RenderSpriteLayout, TilesRepeatFromTheTopLeftAndTheLastOneIsCut) {
    SpriteDraw draw;
    draw.mode = DrawMode::Tiled;
    draw.destination = {0, 0, 20, 8};
    const auto layout = layoutSprite({8, 8}, false, draw);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].destination, (Rect{8, 0, 8, 8}));
    EXPECT_EQ(layout.pieces[2].destination, (Rect{16, 0, 4, 8}));
    // The source is cut to 4 along with the destination, which keeps the last tile from being
    // squeezed.
    EXPECT_EQ(layout.pieces[2].source, (Rect{0, 0, 4, 8}));
}

TEST(RenderSpriteLayout, FlipsMirrorPiecesWithinTheDestination) {
    SpriteDraw draw;
    draw.mode = DrawMode::Filled;
    draw.fillAmount = 0.25f;
    draw.destination = {10, 0, 40, 10};
    draw.flipHorizontal = true;
    const auto layout = layoutSprite({4, 4}, false, draw);
    ASSERT_EQ(layout.pieces.size(), 1u);
    // A quarter of 40 covers x 10 to 20, and mirroring inside 10 to 50 moves it to 40 to 50.
    EXPECT_EQ(layout.pieces[0].destination, (Rect{40, 0, 10, 10}));
    EXPECT_EQ(layout.pieces[0].source, (Rect{0, 0, 1, 4}));
}

TEST(RenderSpriteLayout, RadialFillFansClockwiseFromTheTopAndEndsOnTheRim) {
    SpriteDraw draw;
    draw.mode = DrawMode::Filled;
    draw.fillDirection = FillDirection::ClockwiseFromTop;
    draw.destination = {0, 0, 40, 20};
    draw.fillAmount = 0.25f;
    auto layout = layoutSprite({4, 4}, false, draw);
    // The rim is the rectangle's edge, so the corner needs its own vertex; without it the fan
    // would slice the corner off.
    ASSERT_EQ(layout.fan.size(), 4u);  // centre, top middle, top-right corner, right middle
    EXPECT_FLOAT_EQ(layout.fan[0].position.x, 20);
    EXPECT_FLOAT_EQ(layout.fan[1].position.y, 0);
    EXPECT_NEAR(layout.fan[2].position.x, 40, 1e-4);
    EXPECT_NEAR(layout.fan[2].position.y, 0, 1e-4);
    EXPECT_NEAR(layout.fan[3].position.x, 40, 1e-4);
    EXPECT_NEAR(layout.fan[3].position.y, 10, 1e-4);
    EXPECT_NEAR(layout.fan[3].texture.y, 0.5f, 1e-5);

    draw.fillAmount = 1;
    layout = layoutSprite({4, 4}, false, draw);
    // Full and zero amounts both leave the fan empty, so the piece count is what tells them apart.
    EXPECT_TRUE(layout.fan.empty());
    EXPECT_EQ(layout.pieces.size(), 1u);

    draw.fillAmount = 0;
    layout = layoutSprite({4, 4}, false, draw);
    EXPECT_TRUE(layout.fan.empty());
    EXPECT_TRUE(layout.pieces.empty());
}
