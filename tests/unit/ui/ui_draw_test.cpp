/*
 * Draws widgets into an offscreen picture and checks the pixels. The canvas and the renderer are
 * both 200 by 200, so a rectangle given in points is also the rectangle of pixels to look for. A
 * test places images or text, takes a picture with frame(), finds the extent of everything that is
 * not background, changes a widget and takes another. Text whose exact shape depends on the font
 * is checked by loose bounds, by its grey level, or against a second widget that draws the
 * expected line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/picture_file.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "unit/render/render_test_support.h"
#include "unit/ui/ui_test_support.h"

namespace fs = std::filesystem;
using engine::core::Colour;
using engine::core::SceneObject;
using engine::render::Pixel;
using engine::ui::Image;
using engine::ui::Text;
using render_test::findInk;
using render_test::near;

namespace {

// The colour that frame() clears to. Searches for ink are given it as the background, so whatever
// differs from it counts as drawn.
constexpr Pixel kBlack{0, 0, 0, 255};

class UiDraw : public ui_test::UiFixture {
protected:
    UiDraw() : UiFixture({200, 200}) {}
    // Without a renderer the fatal assertion here keeps the test body from running, so the tests
    // can use the pointer unchecked.
    void SetUp() override {
        renderer = engine::render::Renderer::createOffscreen(200, 200);
        ASSERT_NE(renderer, nullptr);
    }
    // Clears, draws the widgets as they stand now and reads the picture back. No engine step is
    // needed between a change and its picture, and nothing carries over from an earlier one.
    engine::render::Image frame() {
        renderer->clear({0, 0, 0, 1});
        engine.service<engine::ui::UiRenderer>().draw(*renderer);
        return renderer->capture();
    }
    // Destroyed before the engine, which is a member of the base class.
    std::unique_ptr<engine::render::Renderer> renderer;
};

TEST_F(UiDraw, TintedImageFillsItsRectangle) {
    image(canvasObject, "box", 20, 30, 50, 40)->getComponent<Image>()->setColour({1, 0, 0, 1});
    const auto shot = frame();
    const auto ink = findInk(shot, kBlack);
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.top, 30);
    // The right and bottom edges are one past the last drawn pixel: 20 + 50 = 70 and 30 + 40 = 70.
    EXPECT_EQ(ink.right, 70);
    EXPECT_EQ(ink.bottom, 70);
    EXPECT_TRUE(near(shot.at(45, 50), {255, 0, 0, 255}));
}

TEST_F(UiDraw, LaterSiblingsDrawOverEarlierAndHiddenOnesNotAtAll) {
    image(canvasObject, "under", 0, 0, 100, 100)->getComponent<Image>()->setColour({1, 0, 0, 1});
    SceneObject* over = image(canvasObject, "over", 50, 50, 100, 100);
    over->getComponent<Image>()->setColour({0, 0, 1, 1});
    SceneObject* hidden = image(canvasObject, "hidden", 0, 0, 200, 200);
    hidden->setActive(false);
    auto shot = frame();
    // Each point tells one thing: (75, 75) lies in both visible images, (25, 25) only in the lower
    // one, and (175, 25) only in the hidden one, so it must stay background.
    EXPECT_TRUE(near(shot.at(75, 75), {0, 0, 255, 255}));
    EXPECT_TRUE(near(shot.at(25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(175, 25), kBlack));

    // First among its siblings means drawn first, so the same overlap now shows the other image.
    over->moveToFirst();
    shot = frame();
    EXPECT_TRUE(near(shot.at(75, 75), {255, 0, 0, 255}));
}

TEST_F(UiDraw, TurnedImageDrawsTurned) {
    // 80 wide and 20 tall, a quarter turn about its centre (100, 100): 20 wide and 80 tall on screen.
    SceneObject* bar = image(canvasObject, "bar", 60, 90, 80, 20);
    bar->setLocalRotation({0, 0, 90});
    // A pixel of slack on each side, since turned corners need not fall exactly on pixel edges.
    const auto ink = findInk(frame(), kBlack);
    EXPECT_NEAR(ink.left, 90, 1);
    EXPECT_NEAR(ink.right, 110, 1);
    EXPECT_NEAR(ink.top, 60, 1);
    EXPECT_NEAR(ink.bottom, 140, 1);
}

TEST_F(UiDraw, SpriteFromResourcesDrawsTintedGreyAndAtNativeSize) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    const fs::path root = fs::temp_directory_path() / ("ui_draw_" + std::to_string(::getpid()));
    fs::create_directories(root / "UI");
    engine::render::Image picture(16, 8);
    // White, so that the tint alone decides the colour on screen.
    picture.fill({255, 255, 255, 255});
    ASSERT_TRUE(engine::render::savePng(picture, (root / "UI" / "bar.png").string()));
    // Must come before the sprite is set: the name "UI/bar" used below is looked up under this
    // folder, without its extension.
    engine.service<engine::ui::SpriteSource>().setResources(engine::resources::ResourceStore(root));

    SceneObject* o = image(canvasObject, "bar", 10, 10, 50, 50);
    auto* img = o->getComponent<Image>();
    img->setSprite("UI/bar");
    img->setColour({0, 1, 0, 1});
    // The size changes about the centre pivot. The 50 by 50 box at (10, 10) has its centre at (35,
    // 35), so a width of 16 runs from 27 to 43 and a height of 8 from 31 to 39.
    ASSERT_TRUE(img->setNativeSize());
    EXPECT_EQ(engine::ui::RectTransform::of(*o).size(), (engine::core::Vec2{16, 8}));

    auto shot = frame();
    auto ink = findInk(shot, kBlack);
    // Native size about the same centre (35, 35).
    EXPECT_EQ(ink.left, 27);
    EXPECT_EQ(ink.right, 43);
    EXPECT_EQ(ink.top, 31);
    EXPECT_EQ(ink.bottom, 39);
    EXPECT_TRUE(near(shot.at(35, 35), {0, 255, 0, 255}));

    img->setGrey(true);
    shot = frame();
    const Pixel grey = shot.at(35, 35);
    // Grey replaces the green tint with equal channels. They must lie strictly between black and
    // white, so neither a lost sprite nor a lost tint would pass.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.g, 0);
    EXPECT_LT(grey.g, 255);
    fs::remove_all(root);
}

TEST_F(UiDraw, GreyTextDrawsItsColoursLuminance) {
    SceneObject* o = place(canvasObject, "label", 20, 40, 160, 60);
    auto* text = o->addComponent<Text>();
    text->setText("Grey");
    text->setFontSize(40);
    text->setColour({1, 0, 0, 1});
    text->setGrey(true);
    const auto shot = frame();
    // With no ink at all, the count of coloured pixels below would be zero for the wrong reason.
    ASSERT_GT(findInk(shot, kBlack).count, 0);
    // The fullest ink pixel: red's luminance, 0.299 of full, in every channel.
    Pixel brightest;
    int coloured = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Pixel p = shot.at(x, y);
            // Glyph edges are blended with the black background, and they have to come out grey as
            // well, not only the solid strokes.
            if (p.r != p.g || p.g != p.b) ++coloured;
            if (p.g > brightest.g) brightest = p;
        }
    EXPECT_EQ(coloured, 0);
    // Full red gives 0.299 * 255, about 76. Partly covered edge pixels are darker, which is why
    // the brightest one is taken.
    EXPECT_NEAR(brightest.g, 76, 2);
}

TEST_F(UiDraw, TextLandsInsideItsRectangleByAlignment) {
    SceneObject* o = place(canvasObject, "label", 20, 40, 160, 60);
    auto* text = o->addComponent<Text>();
    text->setText("Hello");
    text->setFontSize(24);
    text->setColour({1, 1, 0, 1});
    text->setAlignment(engine::ui::Alignment::TopLeft);
    auto ink = findInk(frame(), kBlack);
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 20);
    // Ten pixels of room, because a glyph's ink may begin a little to the right of where its line
    // starts.
    EXPECT_LT(ink.left, 30);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.bottom, 100);
    EXPECT_LE(ink.right, 180);

    text->setAlignment(engine::ui::Alignment::BottomRight);
    ink = findInk(frame(), kBlack);
    EXPECT_LE(ink.right, 180);
    EXPECT_GT(ink.right, 170);
    EXPECT_LE(ink.bottom, 100);
    // The bottom gets more room than the right side: "Hello" has no letter reaching below the
    // baseline, so its ink stops above the bottom of the line.
    EXPECT_GT(ink.bottom, 85);
}

// One text and field width to try, with a name that appears in the message when the case fails.
struct EndInViewCase {
    const char* name;
    std::string text;
    float width;  // of the rectangle, in points (and pixels: the canvas is at scale 1)
};

// What a field keeping its end in view must show, found by trying every ending from the longest:
// the whole text when it fits, else the longest ending that fits after "…".
std::string longestEndingThatFits(engine::render::Renderer& renderer, const std::string& text,
                                  const engine::render::TextStyle& style, float width) {
    // Measured with the renderer's own layout, so the expected line and the drawn one go by the
    // same widths.
    auto fits = [&](const std::string& line) {
        return static_cast<float>(renderer.textLayout().measure(line, style).width) <= width;
    };
    if (fits(text)) return text;
    // Cuts are made only at the offsets where characters begin, so a Chinese character of three
    // bytes is never split. Offsets grow, so the first ending that fits is the longest. Offset 0
    // is left out, since the whole text has already failed to fit.
    for (const auto& c : engine::render::decodeUtf8(text))
        if (c.offset > 0 && fits("…" + text.substr(c.offset))) return "…" + text.substr(c.offset);
    return "…";
}

// One widget through every case, so what it worked out for one case must not stick to the next.
TEST_F(UiDraw, ALineKeepingItsEndInViewDrawsTheLongestEndingThatFitsAfterAnEllipsis) {
    // The second and third cases differ in width alone, so a shortened line remembered by its text
    // only would be wrong in the third.
    const EndInViewCase cases[] = {
        {"fits whole", "GIFT-2024", 180},
        {"wide Latin letters", std::string(30, 'W'), 160},
        {"the same text in a wider field", std::string(30, 'W'), 180},
        {"Chinese", "礼包礼包礼包礼包礼包礼包", 150},
        {"mixed at the edge", "ABCDEFGHIJKLMNOPQRST礼包", 120},
        {"no room for a character", "WWWW", 20},
    };
    // A line of white 24-point text across the middle of the same rectangle.
    auto line = [&](const std::string& name) {
        // Both widgets made here get the same rectangle and settings, so equal text must give
        // equal pixels.
        auto* text = place(canvasObject, name, 10, 40, 180, 60)->addComponent<Text>();
        text->setFontSize(24);
        text->setColour({1, 1, 1, 1});
        text->setAlignment(engine::ui::Alignment::Centre);
        text->setWrap(false);
        return text;
    };
    Text* text = line("field");
    SceneObject* field = &text->sceneObject();
    Text* plain = line("plain");
    SceneObject* plainObject = &plain->sceneObject();

    engine::render::TextStyle style;
    // Has to match the font size set on the widgets, or the expected ending would be measured for
    // another size.
    style.size = 24;
    for (const EndInViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::RectTransform::of(*field).setSizeDelta({c.width, 60});
        engine::ui::RectTransform::of(*plainObject).setSizeDelta({c.width, 60});
        text->setText(c.text);
        text->setKeepEndInView(true);
        // The two widgets lie on top of each other, so only one may be active in each picture.
        plainObject->setActive(false);
        const auto kept = frame();
        EXPECT_EQ(text->text(), c.text) << "the widget's text stays whole";

        plain->setText(longestEndingThatFits(*renderer, c.text, style, c.width));
        plainObject->setActive(true);
        field->setActive(false);
        // The whole picture is compared, so the kept ending must match in its characters, its
        // position and its blending alike.
        EXPECT_EQ(kept.pixels(), frame().pixels()) << "drawn as " << plain->text();
        field->setActive(true);
    }

    // Off, a line wider than its rectangle spills out of it.
    text->setText(std::string(30, 'W'));
    text->setKeepEndInView(false);
    engine::ui::RectTransform::of(*field).setSizeDelta({160, 60});
    // The reference widget is still active from the last case and would add its own ink. The field
    // is centred on x = 100 and 160 wide, so it spans 20 to 180, and a centred line that is too
    // long passes both edges.
    plainObject->setActive(false);
    const auto spilled = findInk(frame(), kBlack);
    EXPECT_LT(spilled.left, 20);
    EXPECT_GT(spilled.right, 180);
}

}  // namespace
