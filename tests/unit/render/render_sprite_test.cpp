/*
 * Checks how sprites get from file or memory to pixels. SpriteCache hands out one shared sprite
 * per path, and a sprite picks a raster for the drawn size and supplies its pixels on request.
 * Failures show up as a null result plus a line in the log, which the tests read through a log
 * capture opened before the failing call. Comparing two results as pointers asks whether they are
 * the same object, while comparing them dereferenced asks whether the pixels match.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "unit/render/render_test_support.h"

using engine::render::Image;
using engine::render::Pixel;
using engine::render::PixelSize;
using engine::render::Sprite;
using engine::render::SpriteCache;
using render_test::fixture;
using render_test::near;

// Adds no state of its own; it exists to carry the file name that GetParam returns.
class RenderSpriteCacheFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderSpriteCacheFailure, AnswersNoneWithOneErrorLineHoweverOftenAskedFor) {
    SpriteCache cache;
    engine::log::Capture log;
    EXPECT_EQ(cache.load(fixture(GetParam())), nullptr);
    EXPECT_EQ(cache.load(fixture(GetParam())), nullptr);
    // The second load has to answer null again without adding a line, so a sprite asked for in
    // each frame cannot flood the log.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(GetParam()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(MissingAndCorrupt, RenderSpriteCacheFailure,
                         ::testing::Values("no_such_picture.png", "corrupt.png",
                                           // Vector art is drawn from the PNGs made from it, never read.
                                           "halves.svg"));

TEST(RenderSpriteCache, OnePathLoadsOnce) {
    SpriteCache cache;
    const auto first = cache.load(fixture("quadrants.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.load(fixture("quadrants.png")), first);
    EXPECT_NE(cache.load(fixture("white.png")), first);
    EXPECT_EQ(first->size(), (PixelSize{8, 8}));
    EXPECT_FALSE(first->isVector());
}

TEST(RenderSprite, BitmapGivesItsOwnPixelsAtAnyDrawnSize) {
    const auto sprite = Sprite::fromFile(fixture("quadrants.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rasterFor({100, 50}), (PixelSize{8, 8}));
    const auto pixels = sprite->pixelsFor({100, 50});
    EXPECT_EQ(pixels->width(), 8);
    // Dereferenced on purpose: separate calls may return separate images, and the contents are
    // what must agree.
    EXPECT_EQ(*pixels, *sprite->pixelsFor({3, 3}));
    EXPECT_EQ(pixels->at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels->at(7, 7), (Pixel{255, 255, 255, 255}));
}

// A size asked for and the size of the raster that should be chosen for it.
struct ScaleCase {
    PixelSize drawn;
    PixelSize raster;
};

class RenderSpriteScales : public ::testing::TestWithParam<ScaleCase> {};

// halves.png is 20x20, with halves@0.5x.png (10x10), halves@2x.png (40x40) and halves@3x.png (60x60)
// beside it; a scale is stretched by up to an eighth before the next one up is taken.
TEST_P(RenderSpriteScales, DrawsTheSmallestScaleThatCoversTheDrawnSize) {
    const auto sprite = Sprite::fromFile(fixture("halves.png"));
    ASSERT_NE(sprite, nullptr);
    // halves.png is itself a PNG, so being vector art does not follow from the file extension.
    EXPECT_TRUE(sprite->isVector());
    // The sprite's own size stays that of the base picture, whichever scale is drawn.
    EXPECT_EQ(sprite->size(), (PixelSize{20, 20}));
    EXPECT_EQ(sprite->rasterFor(GetParam().drawn), GetParam().raster);
    const auto pixels = sprite->pixelsFor(GetParam().drawn);
    ASSERT_NE(pixels, nullptr);
    // rasterFor announces a size and pixelsFor has to deliver it, so both are held to the same
    // expected value.
    EXPECT_EQ(pixels->width(), GetParam().raster.width);
    EXPECT_TRUE(near(pixels->at(0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixels->at(pixels->width() - 1, 0), {0, 0, 255, 255}));
}

// An eighth of stretch takes 10 up to 11.25, 20 up to 22.5 and 40 up to 45. So 12 needs the 20
// raster, 22 still fits it, and a height of 24 moves on to 40 even though the width is 5. Sizes of
// zero or less get the smallest raster, and 200 gets the largest although that does not cover it.
INSTANTIATE_TEST_SUITE_P(DrawnSizes, RenderSpriteScales,
                         ::testing::Values(ScaleCase{{0, -5}, {10, 10}}, ScaleCase{{10, 10}, {10, 10}},
                                           ScaleCase{{12, 4}, {20, 20}}, ScaleCase{{22, 22}, {20, 20}},
                                           ScaleCase{{5, 24}, {40, 40}}, ScaleCase{{200, 100}, {60, 60}}));

TEST(RenderSprite, FilePixelsAreReadWhenAskedForAndNotKept) {
    // Works on a copy because the file is deleted below; the process id keeps test processes
    // running side by side from sharing it.
    const auto copy =
        std::filesystem::temp_directory_path() / ("ravo_sprite_" + std::to_string(::getpid()) + ".png");
    std::filesystem::copy_file(fixture("quadrants.png"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto sprite = Sprite::fromFile(copy.string());
    ASSERT_NE(sprite, nullptr);
    const auto first = sprite->pixelsFor({8, 8});
    const auto second = sprite->pixelsFor({8, 8});
    // Both results are still held here, so different addresses really mean two images.
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);

    // A file that went away after the start: none, and one error line however often asked for.
    std::filesystem::remove(copy);
    engine::log::Capture log;
    EXPECT_EQ(sprite->pixelsFor({8, 8}), nullptr);
    EXPECT_EQ(sprite->pixelsFor({8, 8}), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
    // The size still answers once the file is gone, so it cannot depend on reading the file again.
    EXPECT_EQ(sprite->size(), (PixelSize{8, 8}));
}

TEST(RenderSprite, SetPixelsReplacesABitmapAndItsSize) {
    Image red(2, 2);
    red.fill({255, 0, 0, 255});
    const auto sprite = Sprite::fromImage("generated", red);
    const auto before = sprite->pixelsFor({});
    Image blue(3, 1);
    blue.fill({0, 0, 255, 255});
    // Taken before the replacement; the test asks that the number changes, not by how much.
    const auto version = sprite->version();
    sprite->setPixels(blue);
    EXPECT_NE(sprite->version(), version);
    EXPECT_EQ(sprite->size(), (PixelSize{3, 1}));
    EXPECT_EQ(*sprite->pixelsFor({}), blue);
    EXPECT_EQ(*before, red);  // a draw in progress keeps the pixels it took
}
