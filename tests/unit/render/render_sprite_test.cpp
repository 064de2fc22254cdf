#include <gtest/gtest.h>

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

class RenderSpriteCacheFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderSpriteCacheFailure, AnswersNoneWithOneErrorLineHoweverOftenAskedFor) {
    SpriteCache cache;
    engine::log::Capture log;
    EXPECT_EQ(cache.load(fixture(GetParam())), nullptr);
    EXPECT_EQ(cache.load(fixture(GetParam())), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(GetParam()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(MissingAndCorrupt, RenderSpriteCacheFailure,
                         ::testing::Values("no_such_picture.png", "corrupt.png", "no_such_art.svg",
                                           "corrupt.svg"));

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
    const auto pixels = sprite->pixelsFor({100, 50});
    EXPECT_EQ(pixels->width(), 8);
    EXPECT_EQ(pixels, sprite->pixelsFor({3, 3}));
    EXPECT_EQ(pixels->at(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels->at(7, 7), (Pixel{255, 255, 255, 255}));
}

TEST(RenderSprite, VectorArtIsRasterisedSharplyAtTheSizeItIsDrawn) {
    const auto sprite = Sprite::fromFile(fixture("halves.svg"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isVector());
    EXPECT_EQ(sprite->size(), (PixelSize{20, 20}));

    const auto large = sprite->pixelsFor({200, 100});
    ASSERT_EQ(large->width(), 200);
    ASSERT_EQ(large->height(), 100);
    // Upscaling a 20-pixel raster would smear the edge over several pixels; a fresh raster does not.
    EXPECT_TRUE(near(large->at(98, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(large->at(101, 50), {0, 0, 255, 255}));
    EXPECT_EQ(large->at(0, 0).a, 255);
}

TEST(RenderSprite, VectorRastersAreKeptPerSize) {
    const auto sprite = Sprite::fromFile(fixture("halves.svg"));
    ASSERT_NE(sprite, nullptr);
    const auto small = sprite->pixelsFor({10, 10});
    const auto large = sprite->pixelsFor({40, 40});
    EXPECT_EQ(sprite->pixelsFor({10, 10}), small);
    EXPECT_EQ(sprite->pixelsFor({40, 40}), large);
    EXPECT_NE(small, large);
    EXPECT_EQ(sprite->pixelsFor({0, -5})->width(), 1);
}

TEST(RenderSprite, SetPixelsReplacesABitmapAndItsSize) {
    Image red(2, 2);
    red.fill({255, 0, 0, 255});
    const auto sprite = Sprite::fromImage("generated", red);
    const auto before = sprite->pixelsFor({});
    Image blue(3, 1);
    blue.fill({0, 0, 255, 255});
    sprite->setPixels(blue);
    EXPECT_EQ(sprite->size(), (PixelSize{3, 1}));
    EXPECT_EQ(*sprite->pixelsFor({}), blue);
    EXPECT_EQ(*before, red);  // a draw in progress keeps the pixels it took
}
