// The main menu's title in a real window, in English and in Chinese: read back from the window's
// pixels, the title's rectangle holds text in the title's colour over the menu's background, the two
// languages draw different texts there, and the glyphs are the real ones of the game's own font
// rather than empty boxes. The window uses SDL's software renderer, whose frames equal an
// offscreen renderer's, so the window can be compared with a reference drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "e2e/game_window.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/text.h"

using engine::render::Image;
using engine::render::Pixel;
using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;

namespace {

constexpr int kInkTolerance = 48;        // per channel, around the text colour
constexpr int kBackgroundTolerance = 8;  // per channel, against the frame without the text

Pixel toPixel(engine::core::Colour c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// The menu's title as the window shows it, the same frame without the title's text, and the title
// drawn by its own widget into an offscreen frame whose only fonts are the game's own.
struct TitleFrames {
    std::string text;
    Pixel colour;
    PixelBox box;
    Image shown;
    Image withoutText;
    Image reference;
    std::string shownPath;
    std::string referencePath;
};

// Fills `frames`; a test that cannot open a window is marked skipped and leaves it empty.
void captureTitle(const std::string& language, TestFolder& folder, TitleFrames& frames) {
    app::Options options = window_test::windowOptions(folder, language);
    options.softwareRenderer = true;
    GameWindow game(folder, options);
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();
    ASSERT_TRUE(game.stepUntilState("MainUI", 30));
    game.step(30);  // let the menu's entrance settle

    engine::core::SceneObject* object = game.find("MainUI/titleText");
    ASSERT_NE(object, nullptr);
    auto* title = object->getComponent<engine::ui::Text>();
    ASSERT_NE(title, nullptr);
    frames.text = title->text();
    frames.colour = toPixel(title->colour());
    frames.box = game.boxOf(*object);
    frames.shown = game.capture();
    frames.shownPath = game.save(frames.shown, "title_" + language);
    title->setText("");
    frames.withoutText = game.capture();
    game.save(frames.withoutText, "title_" + language + "_without_text");
    title->setText(frames.text);

    const auto shipped = engine::render::findShippedFonts();
    ASSERT_TRUE(shipped.has_value()) << "the build made no fonts";
    auto fonts = std::make_shared<engine::render::FontLibrary>(std::vector<std::string>{}, shipped);
    const auto face = fonts->faceFor(frames.text, title->bold());
    ASSERT_TRUE(face && face->file == (title->bold() ? shipped->bold : shipped->regular));
    ASSERT_TRUE(fonts->covers(*face, frames.text))
        << face->file << " lacks a glyph of \"" << frames.text << '"';
    engine::render::RendererOptions referenceOptions;
    referenceOptions.textLayout = std::make_shared<engine::render::TextLayout>(fonts);
    auto offscreen = engine::render::Renderer::createOffscreen(frames.shown.width(), frames.shown.height(),
                                                               referenceOptions);
    ASSERT_NE(offscreen, nullptr);
    offscreen->clear({1, 1, 1, 1});
    engine::ui::DrawContext context{*offscreen, game.engine().service<engine::ui::SpriteSource>(), 1};
    title->draw(context);
    frames.reference = offscreen->capture();
    frames.referencePath = game.save(frames.reference, "title_" + language + "_reference");
}

class MenuTextWindow : public testing::TestWithParam<const char*> {};

TEST_P(MenuTextWindow, TitleIsTextInItsColourOverTheMenuInRealGlyphs) {
    TestFolder folder;
    TitleFrames frames;
    captureTitle(GetParam(), folder, frames);
    if (IsSkipped() || HasFatalFailure()) return;
    SCOPED_TRACE("window capture " + frames.shownPath + ", reference " + frames.referencePath);
    ASSERT_FALSE(frames.text.empty());
    ASSERT_TRUE(frames.box.inside(frames.shown)) << frames.box;
    const PixelBox inner = frames.box.shrunk(2);
    const int area = inner.area();

    const int ink = window_test::countNear(frames.shown, inner, frames.colour, kInkTolerance);
    const int inkWithoutText =
        window_test::countNear(frames.withoutText, inner, frames.colour, kInkTolerance);
    const int background = window_test::countPixels(frames.shown, inner, [&](int x, int y) {
        return window_test::near(frames.shown.at(x, y), frames.withoutText.at(x, y), kBackgroundTolerance);
    });
    EXPECT_GT(ink, area / 100) << "text-coloured pixels of " << area;
    EXPECT_LT(inkWithoutText, area / 1000) << "the background itself is not in the text colour";
    EXPECT_GT(background, area * 3 / 10) << "background pixels between the letters, of " << area;

    // The same widget drawn with only the Chinese-capable font sets the same glyphs at the same
    // places; empty boxes or another font's shapes would not overlap it.
    int both = 0, either = 0;
    window_test::countPixels(frames.shown, inner, [&](int x, int y) {
        const bool inShown = window_test::near(frames.shown.at(x, y), frames.colour, kInkTolerance);
        const bool inReference = window_test::near(frames.reference.at(x, y), frames.colour, kInkTolerance);
        both += inShown && inReference;
        either += inShown || inReference;
        return false;
    });
    ASSERT_GT(either, 0);
    EXPECT_GT(static_cast<double>(both) / either, 0.85) << both << " shared ink pixels of " << either;
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuTextWindow, testing::Values("English", "Chinese-S"),
                         [](const testing::TestParamInfo<const char*>& language) {
                             return language.param == std::string("English") ? std::string("English")
                                                                             : std::string("ChineseS");
                         });

TEST(MenuTextLanguagesWindow, ChineseTitleDiffersFromTheEnglishOneInTheTitleRectangle) {
    TestFolder folder;
    TitleFrames english, chinese;
    captureTitle("English", folder, english);
    if (IsSkipped() || HasFatalFailure()) return;
    captureTitle("Chinese-S", folder, chinese);
    if (HasFatalFailure()) return;
    SCOPED_TRACE("captures " + english.shownPath + " and " + chinese.shownPath);
    EXPECT_NE(english.text, chinese.text);
    ASSERT_EQ(english.box.left, chinese.box.left);
    ASSERT_EQ(english.box.top, chinese.box.top);
    ASSERT_EQ(english.box.area(), chinese.box.area());
    const PixelBox inner = english.box.shrunk(2);
    EXPECT_EQ(
        window_test::countDiffering(english.withoutText, chinese.withoutText, inner, kBackgroundTolerance), 0)
        << "the same menu behind the title";
    EXPECT_GT(window_test::countDiffering(english.shown, chinese.shown, inner, kInkTolerance),
              inner.area() / 50);
}

}  // namespace
