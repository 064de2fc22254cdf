/*
 * Draws one fixed scene into a window and into an offscreen target and compares the two frames,
 * then checks a default window by its sizes and two flat colours. Both tests open their window
 * through openWindow and skip when it returns null. In the comparison the window comes first,
 * because its output size decides the size of the offscreen target; both renderers then go through
 * drawScene with one shared SpriteCache. Window frames are captured before present().
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"
#include "unit/render/render_test_support.h"

using engine::render::DrawMode;
using engine::render::FillDirection;
using engine::render::Image;
using engine::render::PixelSize;
using engine::render::Renderer;
using engine::render::RendererOptions;
using engine::render::SpriteCache;
using engine::render::SpriteDraw;
using engine::render::TextStyle;
using render_test::fixture;

namespace {

std::unique_ptr<Renderer> openWindow(int width, int height, const RendererOptions& options) {
    // A named local rather than a temporary, so it lives until createWindow has returned.
    const engine::log::Capture quiet;  // no display is a skip here, not an error
    return Renderer::createWindow("render window test", width, height, options);
}

// Every kind of draw call, so any path that differs between the two targets shows.
void drawScene(Renderer& renderer, SpriteCache& sprites) {
    renderer.clear({0.1f, 0.2f, 0.3f, 1});
    renderer.fillRect({10, 10, 60, 30}, {1, 0.5f, 0, 0.8f});
    renderer.outlineRect({80, 10, 60, 30}, {1, 1, 1, 1}, 3);
    // The turn is about the rectangle's own centre: 160 + 50/2 = 185 and 20 + 12/2 = 26.
    renderer.fillRect({160, 20, 50, 12}, {0, 1, 0.5f, 1}, {30, {185, 26}});

    SpriteDraw how;
    how.destination = {10, 60, 64, 64};
    how.tint = {1, 0.8f, 0.8f, 1};
    renderer.drawSprite(*sprites.load(fixture("quadrants.png")), how);
    // Back to the defaults, so the tint does not carry over to the next sprite; the later resets
    // do the same for the rotation, the borders and the greyscale.
    how = {};
    how.destination = {90, 60, 64, 40};
    how.rotation = {20, {122, 80}};
    renderer.drawSprite(*sprites.load(fixture("halves.png")), how);
    how = {};
    how.mode = DrawMode::Sliced;
    how.borders = {4, 4, 4, 4};
    how.destination = {170, 60, 120, 50};
    how.greyscale = true;
    renderer.drawSprite(*sprites.load(fixture("nine_slice.png")), how);
    how = {};
    how.mode = DrawMode::Filled;
    how.fillDirection = FillDirection::ClockwiseFromTop;
    how.fillAmount = 0.6f;
    how.destination = {10, 140, 60, 60};
    renderer.drawSprite(*sprites.load(fixture("white.png")), how);

    // The clip ends at x = 80 + 200 = 280 while the text box runs to 80 + 230 = 310, so the box
    // reaches past the clip. The pop afterwards keeps the clip from outliving this scene.
    renderer.pushClip({80, 130, 200, 80});
    TextStyle style;
    style.size = 22;
    style.colour = {1, 1, 0.6f, 1};
    renderer.drawText("疯狂按钮 Crazy", style, {80, 140, 230, 40});
    renderer.popClip();
}

}  // namespace

TEST(RenderWindowFrame, SoftwareWindowFrameEqualsTheOffscreenFramePixelForPixel) {
    RendererOptions options;
    options.softwareRenderer = true;
    auto window = openWindow(320, 220, options);
    if (!window) GTEST_SKIP() << "SDL cannot open a window here";
    // Output pixels, which can outnumber the 320 by 220 asked for on a high-density display.
    const PixelSize size = window->outputSize();
    auto offscreen = Renderer::createOffscreen(size.width, size.height);
    ASSERT_NE(offscreen, nullptr);

    SpriteCache sprites;
    drawScene(*window, sprites);
    // Read before present(), since SDL does not define what the back buffer holds afterwards.
    const Image onScreen = window->capture();
    window->present();
    drawScene(*offscreen, sprites);
    const Image offScreen = offscreen->capture();

    // Fatal on a mismatch, because the loop below uses one image's bounds to read both.
    ASSERT_EQ(onScreen.width(), offScreen.width());
    ASSERT_EQ(onScreen.height(), offScreen.height());
    int differing = 0;
    for (int y = 0; y < onScreen.height(); ++y)
        for (int x = 0; x < onScreen.width(); ++x)
            if (onScreen.at(x, y) != offScreen.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(RenderWindowFrame, DefaultWindowReportsItsSizesAndDraws) {
    auto window = openWindow(300, 200, {});
    if (!window) GTEST_SKIP() << "SDL cannot open a window here";
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowSize(), (PixelSize{300, 200}));
    const PixelSize output = window->outputSize();
    // A lower bound, not an equality: at a display scale of 2 the output would be 600 by 400.
    EXPECT_GE(output.width, 300);
    EXPECT_GE(output.height, 200);

    window->clear({1, 0, 0, 1});
    window->fillRect({0, 0, 10, 10}, {0, 0, 1, 1});
    const Image frame = window->capture();
    EXPECT_EQ(frame.at(5, 5), (engine::render::Pixel{0, 0, 255, 255}));
    // The last output pixel lies far outside the blue square, so red here shows that the clear
    // reached the whole output.
    EXPECT_EQ(frame.at(output.width - 1, output.height - 1), (engine::render::Pixel{255, 0, 0, 255}));
    window->present();
}
