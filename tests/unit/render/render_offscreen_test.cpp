/*
 * Draws with the renderer into memory and checks the captured pixels, so what is tested is the
 * picture itself. Most tests share a fixture that clears a 128 by 96 frame to opaque black, draws,
 * then captures; expectPixels compares exact colours, near allows for rounding, and findInk
 * measures whatever differs from the background. Draw colours are floats from 0 to 1 while
 * captured pixels are bytes. Other tests cover creating renderers with and without a display,
 * texture upload counts, and saving a capture as PNG. Rectangles are half-open: the pixel at x +
 * width is already outside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>

#include "engine/log/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"
#include "unit/render/render_test_support.h"
#include "unit/support/scoped_env.h"

namespace fs = std::filesystem;
using engine::core::Colour;
using engine::render::DrawMode;
using engine::render::FillDirection;
using engine::render::Image;
using engine::render::Pixel;
using engine::render::PixelSize;
using engine::render::Rect;
using engine::render::Renderer;
using engine::render::RendererOptions;
using engine::render::Rotation;
using engine::render::Sprite;
using engine::render::SpriteDraw;
using render_test::findInk;
using render_test::fixture;
using render_test::near;

namespace {

// The background findInk compares against. Its alpha is 255, so it matches only frames cleared to
// opaque black.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Pixel kGrey{128, 128, 128, 255};

struct PixelAt {
    int x, y;
    Pixel colour;
};

// Each listed pixel of the frame is exactly its colour.
void expectPixels(const Image& frame, std::initializer_list<PixelAt> expected) {
    // The coordinates are streamed into the message because all the checks in a list fail on this
    // same line.
    for (const PixelAt& p : expected) EXPECT_EQ(frame.at(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
}

class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = Renderer::createOffscreen(128, 96);
        ASSERT_NE(renderer_, nullptr);
        renderer_->clear({0, 0, 0, 1});
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value; the caller gets
    // null and must check it.
    std::shared_ptr<const Sprite> sprite(const std::string& name) {
        auto loaded = sprites_.load(fixture(name));
        EXPECT_NE(loaded, nullptr) << name;
        return loaded;
    }

    // A sprite that failed to load has already been reported by sprite(), so the draw is just
    // skipped.
    void draw(const std::string& name, const SpriteDraw& how) {
        if (auto s = sprite(name)) renderer_->drawSprite(*s, how);
    }

    // Declared before renderer_, so it is destroyed after it. Loading one name repeatedly through
    // it is what lets the texture tests count uploads per picture.
    engine::render::SpriteCache sprites_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

TEST(RenderOffscreenCreation, NeedsNoVideoDriverAndNoDisplay) {
    // A null value unsets the variable. With all three gone there is no display to find and no
    // driver chosen by name.
    const test_support::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const test_support::ScopedEnv display("DISPLAY", nullptr);
    const test_support::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    auto renderer = Renderer::createOffscreen(128, 96);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->isWindow());
    EXPECT_EQ(renderer->outputSize(), (PixelSize{128, 96}));
    EXPECT_EQ(renderer->windowSize(), (PixelSize{128, 96}));
    renderer->clear({0, 0, 0, 1});
    renderer->fillRect({1, 1, 2, 2}, {1, 1, 1, 1});
    renderer->drawText("字", {}, {0, 0, 128, 96});
    // The white rectangle covers 2 by 2 = 4 pixels, so more than 4 proves that the text left ink
    // as well.
    EXPECT_GT(findInk(renderer->capture(), kBlack).count, 4);
}

TEST(RenderOffscreenCreation, NonPositiveSizeAnswersNoneWithOneErrorLine) {
    // Must be in place before the call, as the test counts the error lines logged while it is
    // alive.
    engine::log::Capture log;
    EXPECT_EQ(Renderer::createOffscreen(0, 10), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RenderOffscreen, ClearFillsTheWholeFrame) {
    renderer_->clear({0, 0, 1, 1});
    const Image frame = renderer_->capture();
    ASSERT_EQ(frame.width(), 128);
    ASSERT_EQ(frame.height(), 96);
    // Opposite corners, so a clear that fell short in either direction would show.
    expectPixels(frame, {{0, 0, kBlue}, {127, 95, kBlue}});
}

TEST_F(RenderOffscreen, FilledRectCoversExactlyItsPixels) {
    renderer_->fillRect({10, 20, 30, 5}, {1, 0, 0, 1});
    const Image frame = renderer_->capture();
    // The rectangle spans x 10 to 39 and y 20 to 24. Each black pixel lies just beyond one of its
    // four sides.
    expectPixels(frame, {{10, 20, kRed},
                         {39, 24, kRed},
                         {9, 20, kBlack},
                         {40, 24, kBlack},
                         {10, 19, kBlack},
                         {10, 25, kBlack}});
    // 30 * 5 = 150, which also rules out stray pixels anywhere else in the frame.
    EXPECT_EQ(findInk(frame, kBlack).count, 150);
}

TEST_F(RenderOffscreen, FractionalRectsSnapTheirEdgesToWholePixels) {
    renderer_->fillRect({10.4f, 0, 9.2f, 1}, {1, 1, 1, 1});  // edges 10.4 and 19.6
    const auto ink = findInk(renderer_->capture(), kBlack);
    EXPECT_EQ(ink.left, 10);
    // The edges are rounded, not the width: 19.6 goes to 20. Rounding the width of 9.2 to 9 and
    // adding it to 10 would end at 19.
    EXPECT_EQ(ink.right, 20);
}

TEST_F(RenderOffscreen, TranslucentFillBlendsOverWhatIsThere) {
    renderer_->clear({1, 1, 1, 1});
    renderer_->fillRect({0, 0, 10, 10}, {1, 0, 0, 0.5f});
    // Half red over white keeps red at 255 and brings green and blue to 127.5, hence near and not
    // an exact match.
    EXPECT_TRUE(near(renderer_->capture().at(5, 5), {255, 128, 128, 255}));
}

TEST_F(RenderOffscreen, OutlineDrawsItsThicknessInsideTheRect) {
    renderer_->outlineRect({10, 10, 20, 20}, {1, 1, 1, 1}, 2);
    const Image frame = renderer_->capture();
    expectPixels(frame,
                 {{10, 10, kWhite}, {11, 20, kWhite}, {12, 20, kBlack}, {29, 29, kWhite}, {30, 29, kBlack}});
    // A border of 2 on each side leaves a hole of 16 by 16, so 400 - 256 = 144 pixels are drawn.
    EXPECT_EQ(findInk(frame, kBlack).count, 20 * 20 - 16 * 16);
}

TEST_F(RenderOffscreen, SpriteIsStretchedOverItsDestinationAndTinted) {
    SpriteDraw how;
    how.destination = {0, 0, 32, 32};
    draw("quadrants.png", how);
    how.destination = {40, 0, 16, 16};
    // The settings carry over from draw to draw, so the tint is set back to white before alpha is
    // tried on its own.
    how.tint = {1, 0.5f, 0, 1};
    draw("white.png", how);
    how.destination = {60, 0, 16, 16};
    how.tint = {1, 1, 1, 1};
    how.alpha = 0.5f;
    draw("white.png", how);

    const Image frame = renderer_->capture();
    // The picture has red, green, blue and white quadrants, in reading order. Later tests rely on
    // this layout to tell where each part went.
    expectPixels(frame, {{4, 4, kRed}, {27, 4, kGreen}, {4, 27, kBlue}, {27, 27, kWhite}, {32, 4, kBlack}});
    EXPECT_TRUE(near(frame.at(48, 8), {255, 128, 0, 255}));
    EXPECT_TRUE(near(frame.at(68, 8), {128, 128, 128, 255}));
}

TEST_F(RenderOffscreen, FlipsMirrorTheSprite) {
    SpriteDraw how;
    how.destination = {0, 0, 32, 32};
    how.flipHorizontal = true;
    draw("quadrants.png", how);
    how.destination = {40, 0, 32, 32};
    // Switched off again so that the second sprite shows the vertical flip alone; with both on it
    // would be a half turn.
    how.flipHorizontal = false;
    how.flipVertical = true;
    draw("quadrants.png", how);

    expectPixels(renderer_->capture(), {{4, 4, kGreen}, {27, 27, kBlue}, {44, 4, kBlue}, {67, 27, kGreen}});
}

TEST_F(RenderOffscreen, ArtDrawsCrispFromTheScaleThatCoversTheDrawnSize) {
    // 40 pixels wide is the art's scale 2 exactly: its edge stays one pixel sharp, as no upscaled
    // 20-pixel picture would.
    SpriteDraw how;
    how.destination = {0, 0, 40, 20};
    draw("halves.png", how);
    const Image frame = renderer_->capture();
    // Pixels 19 and 20 sit on either side of the colour edge. A smoothed enlargement would mix red
    // and blue in them.
    EXPECT_TRUE(near(frame.at(19, 10), kRed));
    EXPECT_TRUE(near(frame.at(20, 10), kBlue));
    EXPECT_TRUE(near(frame.at(0, 0), kRed));
    EXPECT_EQ(frame.at(40, 10), kBlack);
}

TEST_F(RenderOffscreen, RotationTurnsClockwiseAboutThePivot) {
    // A bar from (40, 36) to (70, 44) turned a quarter about (40, 40) hangs down from the pivot.
    const Rotation quarter{90, {40, 40}};
    SpriteDraw how;
    how.destination = {40, 36, 30, 8};
    how.rotation = quarter;
    draw("white.png", how);
    // The same quarter turn for a plain rectangle, placed further right: it ends up at x 86 to 94
    // and y 40 to 70.
    renderer_->fillRect({90, 36, 30, 8}, {1, 0, 0, 1}, {90, {90, 40}});

    const Image frame = renderer_->capture();
    // The search area stops at x 80 to keep the red bar out of the measurement.
    const auto sprite = findInk(frame, kBlack, {0, 0, 80, 96});
    EXPECT_NEAR(sprite.left, 36, 1);
    EXPECT_NEAR(sprite.right, 44, 1);
    EXPECT_NEAR(sprite.top, 40, 1);
    EXPECT_NEAR(sprite.bottom, 70, 1);
    // (55, 40) and (105, 40) are where the bars would lie unturned, so both must be black.
    expectPixels(frame, {{55, 40, kBlack}, {90, 60, kRed}, {105, 40, kBlack}});
}

TEST_F(RenderOffscreen, HalfTurnAboutTheCentreSwapsOppositeQuadrants) {
    SpriteDraw how;
    how.destination = {0, 0, 32, 32};
    how.rotation = {180, {16, 16}};
    draw("quadrants.png", how);
    // A half turn about (16, 16) moves pixel (x, y) to (31 - x, 31 - y), so (4, 4) shows what was
    // at (27, 27), the white quadrant.
    expectPixels(renderer_->capture(), {{4, 4, kWhite}, {27, 4, kBlue}, {27, 27, kRed}});
}

TEST_F(RenderOffscreen, NineSliceCornersStayUnscaledWhileTheMiddleStretches) {
    SpriteDraw how;
    how.mode = DrawMode::Sliced;
    how.borders = {4, 4, 4, 4};
    // With borders of 4 the corners take x 10 to 13 and 106 to 109, and y 10 to 13 and 66 to 69.
    // The remaining 92 by 52 middle is stretched.
    how.destination = {10, 10, 100, 60};
    draw("nine_slice.png", how);

    expectPixels(renderer_->capture(), {{10, 10, kRed},
                                        {13, 13, kRed},
                                        {14, 12, kGrey},  // top edge begins right after the corner
                                        {12, 14, kGrey},  // and the left edge below it
                                        {106, 13, kGreen},
                                        {105, 13, kGrey},
                                        {13, 66, kBlue},
                                        {109, 69, kYellow},
                                        {60, 40, kWhite},
                                        {110, 40, kBlack}});
}

TEST_F(RenderOffscreen, NineSliceBordersFollowThePixelScale) {
    SpriteDraw how;
    how.mode = DrawMode::Sliced;
    how.borders = {4, 4, 4, 4};
    how.pixelScale = 2;
    how.destination = {10, 10, 100, 60};
    draw("nine_slice.png", how);
    // A border of 4 at scale 2 covers 8 pixels, so the corner runs from 10 to 17 and the edge
    // starts at 18.
    expectPixels(renderer_->capture(), {{17, 17, kRed}, {18, 14, kGrey}});
}

TEST_F(RenderOffscreen, TiledRepeatsAtItsOwnSize) {
    SpriteDraw how;
    how.mode = DrawMode::Tiled;
    // The picture repeats every 8 pixels, so a width of 20 holds two whole tiles and half of a
    // third, which shows only its red and blue left side.
    how.destination = {0, 0, 20, 16};
    draw("quadrants.png", how);
    expectPixels(renderer_->capture(), {{1, 1, kRed},
                                        {9, 1, kRed},
                                        {13, 9, kGreen},
                                        {13, 13, kWhite},
                                        {17, 1, kRed},
                                        {19, 1, kRed},  // the cut tile keeps the start of the picture
                                        {19, 13, kBlue},
                                        {20, 1, kBlack}});
}

struct FillCase {
    const char* name;
    FillDirection direction;
    float amount;
    // Pixels that must be white and pixels that must still be background, given in frame
    // coordinates within the 40 by 40 destination.
    std::vector<std::pair<int, int>> shown, hidden;
};

class RenderOffscreenFill : public RenderOffscreen, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RenderOffscreenFill, ShowsTheFilledShareOnly) {
    const FillCase& c = GetParam();
    SpriteDraw how;
    how.mode = DrawMode::Filled;
    how.fillDirection = c.direction;
    how.fillAmount = c.amount;
    how.destination = {0, 0, 40, 40};
    draw("white.png", how);
    const Image frame = renderer_->capture();
    for (auto [x, y] : c.shown) EXPECT_EQ(frame.at(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : c.hidden) EXPECT_EQ(frame.at(x, y), kBlack) << x << "," << y;
    // Lies right of the destination, so a partial fill must not shift or spill over it.
    EXPECT_EQ(frame.at(45, 20), kBlack);
}

// At 0.5 the straight fills split between pixels 19 and 20. The clock fills turn about the centre
// (20, 20): a quarter shows the top right, with (38, 18) just short of its end, and three quarters
// leave only the top left hidden. The last argument names each case in the test output.
INSTANTIATE_TEST_SUITE_P(
    Directions, RenderOffscreenFill,
    ::testing::Values(
        FillCase{"LeftHalf", FillDirection::LeftToRight, 0.5f, {{0, 0}, {19, 39}}, {{20, 0}, {39, 39}}},
        FillCase{"RightHalf", FillDirection::RightToLeft, 0.5f, {{20, 0}, {39, 39}}, {{0, 0}, {19, 39}}},
        FillCase{"TopHalf", FillDirection::TopToBottom, 0.5f, {{0, 0}, {39, 19}}, {{0, 20}, {39, 39}}},
        FillCase{"BottomHalf", FillDirection::BottomToTop, 0.5f, {{0, 20}, {39, 39}}, {{0, 0}, {39, 19}}},
        FillCase{
            "ClockHalf", FillDirection::ClockwiseFromTop, 0.5f, {{30, 5}, {30, 35}}, {{10, 5}, {10, 35}}},
        FillCase{"ClockQuarter",
                 FillDirection::ClockwiseFromTop,
                 0.25f,
                 {{30, 10}, {38, 18}},
                 {{30, 30}, {10, 10}, {10, 30}}},
        FillCase{"ClockThreeQuarters",
                 FillDirection::ClockwiseFromTop,
                 0.75f,
                 {{30, 10}, {30, 30}, {10, 30}},
                 {{10, 10}}},
        FillCase{"Nothing", FillDirection::LeftToRight, 0.0f, {}, {{0, 0}, {20, 20}, {39, 39}}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST_F(RenderOffscreen, ClipRectanglesNestAndPopBack) {
    renderer_->pushClip({0, 0, 20, 20});
    // Nested clips intersect: only x and y from 10 to 19 stay open, though this rectangle reaches
    // to 29.
    renderer_->pushClip({10, 10, 20, 20});
    renderer_->fillRect({0, 0, 128, 96}, {1, 0, 0, 1});
    renderer_->popClip();
    // After one pop the outer clip applies again, so the half green covers 0 to 19 and leaves (25,
    // 5) black.
    renderer_->fillRect({0, 0, 128, 96}, {0, 1, 0, 0.5f});
    renderer_->popClip();
    // With both clips popped, drawing reaches the far right of the frame again.
    renderer_->fillRect({100, 0, 28, 96}, {0, 0, 1, 1});

    const Image frame = renderer_->capture();
    EXPECT_TRUE(near(frame.at(15, 15), {128, 128, 0, 255}));  // red inside both, then green over it
    expectPixels(frame, {{5, 5, {0, 128, 0, 255}}, {25, 5, kBlack}, {50, 50, kBlack}, {110, 50, kBlue}});
}

TEST_F(RenderOffscreen, DisjointClipsHideEverythingAndAStrayPopIsReported) {
    renderer_->pushClip({0, 0, 10, 10});
    // The two areas share no pixel, so the open area is empty. That must hide everything, and not
    // be taken as no clip at all.
    renderer_->pushClip({50, 50, 10, 10});
    renderer_->fillRect({0, 0, 128, 96}, {1, 1, 1, 1});
    SpriteDraw how;
    how.destination = {0, 0, 128, 96};
    draw("white.png", how);
    renderer_->drawText("hidden", {}, {0, 0, 128, 96});
    renderer_->popClip();
    renderer_->popClip();
    EXPECT_EQ(findInk(renderer_->capture(), kBlack).count, 0);

    // Starts after the two matching pops, so the one error counted belongs to the extra pop.
    engine::log::Capture log;
    renderer_->popClip();
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RenderOffscreen, GreyscaleShowsTheLuminanceOfTheTintedPicture) {
    SpriteDraw how;
    how.destination = {0, 0, 32, 32};
    how.greyscale = true;
    draw("quadrants.png", how);
    how.destination = {40, 0, 32, 32};
    how.tint = {0, 1, 0, 1};
    draw("quadrants.png", how);

    const Image frame = renderer_->capture();
    // Luminance weighs the channels: 0.299 * 255 is about 76 for red and 0.587 * 255 about 150 for
    // green.
    EXPECT_TRUE(near(frame.at(4, 4), {76, 76, 76, 255}, 1));      // red
    EXPECT_TRUE(near(frame.at(27, 4), {150, 150, 150, 255}, 1));  // green
    EXPECT_EQ(frame.at(27, 27), kWhite);
    // The tint is applied before the grey: red times green is black. Taking the grey first would
    // leave a dark green here.
    EXPECT_EQ(frame.at(44, 4), kBlack);                            // red through a green tint
    EXPECT_TRUE(near(frame.at(67, 27), {150, 150, 150, 255}, 1));  // white through a green tint
}

TEST_F(RenderOffscreen, ReplacedPixelsAreUploadedOnceOnTheNextDraw) {
    Image red(2, 2);
    red.fill(kRed);
    const auto generated = Sprite::fromImage("generated", red);
    SpriteDraw how;
    how.destination = {0, 0, 8, 8};
    renderer_->drawSprite(*generated, how);
    renderer_->drawSprite(*generated, how);
    // Two draws, one upload: the texture is kept while the pixels stay the same.
    EXPECT_EQ(renderer_->stats().textureUploads, 1u);

    Image blue(2, 2);
    blue.fill(kBlue);
    generated->setPixels(blue);
    renderer_->drawSprite(*generated, how);
    renderer_->drawSprite(*generated, how);
    // The count runs on from before, so 2 means exactly one upload for the new pixels.
    EXPECT_EQ(renderer_->stats().textureUploads, 2u);
    EXPECT_EQ(renderer_->capture().at(4, 4), kBlue);
}

TEST_F(RenderOffscreen, ArtDrawnAtTwoSizesKeepsATextureForEachScale) {
    SpriteDraw small, large;
    small.destination = {0, 0, 16, 16};
    large.destination = {20, 0, 64, 64};
    for (int frame = 0; frame < 3; ++frame) {
        draw("halves.png", small);
        draw("halves.png", large);
        renderer_->present();
    }
    // Six draws over three frames need two uploads, one per scale. A single texture per sprite
    // would be replaced at every change of size, and losing textures at present() would also raise
    // the count.
    EXPECT_EQ(renderer_->stats().textureUploads, 2u);
}

class RenderCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID and test name keep tests that run at the same time out of each other's
        // folder, which TearDown deletes.
        folder_ =
            fs::temp_directory_path() / ("render_capture_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(RenderCapture, FrameSurvivesARoundTripThroughPng) {
    auto renderer = Renderer::createOffscreen(64, 40);
    ASSERT_NE(renderer, nullptr);
    renderer->clear({0.2f, 0.4f, 0.6f, 1});
    // The translucent fill and the text give blended in-between colours, which a lossy save or
    // load would alter.
    renderer->fillRect({5, 5, 20, 10}, {1, 0.5f, 0, 0.7f});
    renderer->drawText("Hi 你好", {}, {0, 20, 64, 20});
    const Image frame = renderer->capture();
    const std::string path = (folder_ / "frame.png").string();
    ASSERT_TRUE(engine::render::savePng(frame, path));
    // loadPicture returns an optional, so a failed load simply compares unequal to the frame.
    EXPECT_EQ(engine::render::loadPicture(path), frame);
}

TEST_F(RenderCapture, HalfSizeCaptureHasHalfTheDimensions) {
    auto renderer = Renderer::createOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    renderer->clear({1, 1, 1, 1});
    // Black covers columns 0 to 375. The width is even, so no pair of columns straddles the edge,
    // and halving gives pure black up to 187 and pure white from 188.
    renderer->fillRect({0, 0, 376, 1334}, {0, 0, 0, 1});
    const Image half = renderer->capture().scaledHalf();
    const std::string path = (folder_ / "half.png").string();
    ASSERT_TRUE(engine::render::savePng(half, path));
    const auto loaded = engine::render::loadPicture(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), 375);
    EXPECT_EQ(loaded->height(), 667);
    EXPECT_EQ(loaded->at(187, 300), kBlack);
    EXPECT_EQ(loaded->at(188, 300), kWhite);
}

TEST(RenderWindow, WithoutADisplayAnswersNoneWithOneErrorLine) {
    struct Case {
        const char* name;
        const char* driver;  // null: unset
        const char* display;
    };
    // An X server that is not there; and nothing set at all, where SDL would fall back to a driver
    // that shows nothing.
    for (const Case& c : {Case{"absent X server", "x11", ":65001"}, Case{"no display", nullptr, nullptr}}) {
        SCOPED_TRACE(c.name);
        const test_support::ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        const test_support::ScopedEnv display("DISPLAY", c.display);
        // Unset in both cases, so a Wayland session on the machine running the tests can't supply
        // the missing display.
        const test_support::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        // Made anew in each round, so the single error line is counted per case.
        engine::log::Capture log;
        EXPECT_EQ(Renderer::createWindow("no display", 100, 100), nullptr);
        // Stops the test if the count is wrong, because the next line reads the first entry.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("no display available"), std::string::npos);
    }
}

TEST(RenderWindow, NamedOffscreenVideoDriverStillGivesAWindow) {
    // Unlike the case with nothing set, a driver that shows nothing is accepted when it is asked
    // for by name.
    const test_support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    RendererOptions options;
    // Software drawing lets the test run without a graphics device.
    options.softwareRenderer = true;
    auto window = Renderer::createWindow("offscreen window", 64, 48, options);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    window->clear({0, 1, 0, 1});
    // Captured before present(), so the check reads the frame just drawn.
    EXPECT_EQ(window->capture().at(10, 10), kGreen);
    window->present();
}
