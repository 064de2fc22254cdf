/*
 * Follows text from font choice through line layout to pixels in an offscreen frame. Tests that
 * look at drawn pixels clear to opaque black, draw, and search the captured frame for whatever is
 * not black; the font and layout tests work on a FontLibrary or TextLayout alone, without a
 * renderer. Expected widths and positions come from measuring with the layout itself, not from
 * fixed pixel counts. Several font tests name DejaVu Sans or WenQuanYi Micro Hei and need those
 * families installed.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "unit/render/render_test_support.h"

using engine::render::FontLibrary;
using engine::render::HorizontalAlign;
using engine::render::Image;
using engine::render::Pixel;
using engine::render::Rect;
using engine::render::Renderer;
using engine::render::RendererOptions;
using engine::render::TextLayout;
using engine::render::TextStyle;
using engine::render::VerticalAlign;
using render_test::findInk;

namespace {

// The clear colour as it reads back from a frame. Pixels within 8 of it on each channel are not
// counted as ink, so the faintest smoothed edges are ignored.
constexpr Pixel kBlack{0, 0, 0, 255};

TextStyle styleOfSize(int size) {
    TextStyle style;
    style.size = size;
    return style;
}

// 20-point text that wraps at the width `sample` takes in it.
TextStyle wrappingAtWidthOf(TextLayout& layout, const std::string& sample) {
    TextStyle style = styleOfSize(20);
    // Measured before the wrap width is set. The limit equals the sample's own width, so a line
    // that fits exactly must still be accepted.
    style.wrapWidth = static_cast<float>(layout.measure(sample, style).width);
    return style;
}

// Adds no separators, so the result equals the source only if wrapping loses and inserts nothing.
// A space dropped at a break would show as a difference, which is why only texts without spaces
// are checked with it.
std::string joined(const engine::render::TextBlock& block) {
    std::string all;
    for (const auto& line : block.lines) all += line.text;
    return all;
}

}  // namespace

class RenderTextInk : public ::testing::TestWithParam<const char*> {};

TEST_P(RenderTextInk, DrawsInkInsideItsBoxOnly) {
    auto renderer = Renderer::createOffscreen(320, 120);
    ASSERT_NE(renderer, nullptr);
    renderer->clear({0, 0, 0, 1});
    const Rect box{20, 30, 280, 60};
    renderer->drawText(GetParam(), styleOfSize(28), box);
    const Image frame = renderer->capture();

    // The box leaves a margin on all four sides of the frame. Its ink is part of the frame's ink,
    // so equal counts mean nothing was drawn outside; the minimum of 50 keeps a blank frame from
    // passing.
    const auto inside = findInk(frame, kBlack, box);
    EXPECT_GT(inside.count, 50);
    EXPECT_EQ(findInk(frame, kBlack).count, inside.count);
}

INSTANTIATE_TEST_SUITE_P(Languages, RenderTextInk,
                         ::testing::Values("Start the game", "疯狂按钮", "得分 Score: 42"));

TEST(RenderText, TextIsDrawnInTheStyleColour) {
    auto renderer = Renderer::createOffscreen(200, 60);
    ASSERT_NE(renderer, nullptr);
    renderer->clear({0, 0, 0, 1});
    TextStyle style = styleOfSize(40);
    style.colour = {1, 0, 0, 1};
    renderer->drawText("疯狂", style, {0, 0, 200, 60});
    const Image frame = renderer->capture();
    int brightest = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Neither the black background nor the red text has any green, so even half-covered
            // edge pixels must read 0.
            EXPECT_EQ(frame.at(x, y).g, 0);
            brightest = std::max<int>(brightest, frame.at(x, y).r);
        }
    EXPECT_GT(brightest, 200);
}

TEST(RenderText, LongerTextMeasuresWiderAndBiggerTextTaller) {
    TextLayout layout;
    const TextStyle style = styleOfSize(24);
    EXPECT_LT(layout.measure("疯狂", style).width, layout.measure("疯狂按钮", style).width);
    EXPECT_LT(layout.measure("Go", style).width, layout.measure("Go on", style).width);
    EXPECT_EQ(layout.measure("Go", style).height, layout.measure("Go on", style).height);
    EXPECT_LT(layout.measure("Go", style).height, layout.measure("Go", styleOfSize(48)).height);
    // Empty text takes no room at all, not the height of one empty line.
    EXPECT_EQ(layout.measure("", style), (engine::render::PixelSize{0, 0}));
}

TEST(RenderText, BoldSetsWiderThanRegular) {
    TextLayout layout;
    TextStyle bold = styleOfSize(24);
    bold.bold = true;
    EXPECT_GT(layout.measure("Bold words", bold).width, layout.measure("Bold words", styleOfSize(24)).width);
}

TEST(RenderFontLibrary, FontChosenForChineseCoversEveryCharacter) {
    FontLibrary fonts;
    const auto face = fonts.faceFor("疯狂按钮", false);
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(fonts.covers(*face, "疯狂按钮"));
    // The check reads the font file, so it can also say no.
    const auto latin = FontLibrary({"DejaVu Sans"}).faceFor("abc", false);
    ASSERT_TRUE(latin.has_value());
    // Also what makes the fallback test below meaningful: DejaVu Sans alone cannot set this text.
    EXPECT_FALSE(fonts.covers(*latin, "疯狂按钮"));
}

TEST(RenderFontLibrary, PrefersTheConfiguredFamiliesInOrder) {
    EXPECT_EQ(FontLibrary().faceFor("Play", false)->family, "WenQuanYi Micro Hei");
    EXPECT_EQ(FontLibrary({"No Such Family", "DejaVu Sans"}).faceFor("Play", false)->family, "DejaVu Sans");
}

TEST(RenderFontLibrary, FallsBackToAnyInstalledFontThatCoversTheText) {
    FontLibrary fonts({"DejaVu Sans"});
    const auto face = fonts.faceFor("疯狂按钮", false);
    ASSERT_TRUE(face.has_value());
    EXPECT_NE(face->family, "DejaVu Sans");
    EXPECT_TRUE(fonts.covers(*face, "疯狂按钮"));
}

TEST(RenderFontLibrary, BoldUsesARealBoldFaceWhereTheFamilyHasOne) {
    const auto dejaVu = FontLibrary({"DejaVu Sans"}).faceFor("Play", true);
    ASSERT_TRUE(dejaVu.has_value());
    // Differing files show that bold has a face of its own rather than the regular one reused.
    EXPECT_NE(dejaVu->file, FontLibrary({"DejaVu Sans"}).faceFor("Play", false)->file);
    // A family without a bold face is drawn in its regular one: bold is never faked.
    const auto chinese = FontLibrary({"WenQuanYi Micro Hei"}).faceFor("疯狂", true);
    ASSERT_TRUE(chinese.has_value());
    EXPECT_EQ(chinese->file, FontLibrary({"WenQuanYi Micro Hei"}).faceFor("疯狂", false)->file);
}

TEST(RenderTextLayout, BreaksAtNewlinesAndStacksLinesBySpacing) {
    TextLayout layout;
    TextStyle style = styleOfSize(20);
    const auto block = layout.layout("first\n\nthird", style);
    ASSERT_EQ(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[1].text, "");
    // The first line counts with its full height and each further line adds one advance, so three
    // lines give one height plus two advances. The empty middle line takes as much room as the
    // others.
    EXPECT_EQ(block.size.height, block.lineHeight + 2 * block.lineAdvance);

    style.lineSpacing = 2;
    const auto spaced = layout.layout("first\n\nthird", style);
    EXPECT_EQ(spaced.lineAdvance, 2 * block.lineAdvance);
}

TEST(RenderTextLayout, WrapsBetweenWordsWithinTheWidth) {
    TextLayout layout;
    const TextStyle style = wrappingAtWidthOf(layout, "tap the");
    const auto block = layout.layout("tap the big red button", style);
    ASSERT_GE(block.lines.size(), 3u);
    EXPECT_EQ(block.lines[0].text, "tap the");
    for (const auto& line : block.lines) {
        EXPECT_LE(line.width, *style.wrapWidth) << line.text;
        // The space at a break belongs to neither line.
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
    }
}

TEST(RenderTextLayout, WrapsChineseBetweenAnyTwoCharactersButNotBeforePunctuation) {
    TextLayout layout;
    const TextStyle style = wrappingAtWidthOf(layout, "疯狂按钮");
    const auto even = layout.layout("疯狂按钮疯狂按钮", style);
    ASSERT_EQ(even.lines.size(), 2u);
    EXPECT_EQ(even.lines[0].text, "疯狂按钮");
    EXPECT_EQ(even.lines[1].text, "疯狂按钮");

    // The comma is the fifth character and the width holds four, so breaking by width alone would
    // start the second line with it.
    const auto punctuated = layout.layout("疯狂按钮，快点", style);
    EXPECT_EQ(joined(punctuated), "疯狂按钮，快点");
    for (const auto& line : punctuated.lines) EXPECT_NE(line.text.rfind("，", 0), 0u) << line.text;
}

TEST(RenderTextLayout, AWordWiderThanTheWrapWidthIsCutBetweenLetters) {
    TextLayout layout;
    const TextStyle style = wrappingAtWidthOf(layout, "abc");
    const auto block = layout.layout("abcdefghij", style);
    EXPECT_GE(block.lines.size(), 3u);
    EXPECT_EQ(joined(block), "abcdefghij");
    for (const auto& line : block.lines) EXPECT_LE(line.width, *style.wrapWidth);
}

// The shares scale the free space, box minus block: 0 puts the block against the left or top edge,
// 1 against the right or bottom. The name becomes the test's suffix, so it must be unique and made
// of letters and digits.
struct AlignCase {
    const char* name;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float expectedX, expectedY;  // ink centre as a share of the box
};

class RenderTextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(RenderTextAlignment, PlacesTheBlockInItsBox) {
    const AlignCase& c = GetParam();
    auto renderer = Renderer::createOffscreen(400, 200);
    ASSERT_NE(renderer, nullptr);
    renderer->clear({0, 0, 0, 1});
    TextStyle style = styleOfSize(24);
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    const Rect box{0, 0, 400, 200};
    renderer->drawText("按钮 OK", style, box);
    const auto ink = findInk(renderer->capture(), kBlack);
    const auto size = renderer->textLayout().measure("按钮 OK", style);
    // Without ink, findInk returns left 400, right 0, top 200 and bottom 0, whose centre is the
    // middle of the box, so the MiddleCentre case would pass on a blank frame.
    ASSERT_GT(ink.count, 0);
    // A block of this size placed at the expected share, give or take the glyphs' side bearings.
    const float centreX = c.expectedX * (box.width - size.width) + size.width / 2.0f;
    // For a block of 100 by 30, share 1 gives 300 + 50 = 350 across and 170 + 15 = 185 down.
    const float centreY = c.expectedY * (box.height - size.height) + size.height / 2.0f;
    EXPECT_NEAR((ink.left + ink.right) / 2.0f, centreX, 6);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0f, centreY, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RenderTextAlignment,
    ::testing::Values(AlignCase{"TopLeft", HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                      AlignCase{"MiddleCentre", HorizontalAlign::Centre, VerticalAlign::Middle, 0.5f, 0.5f},
                      AlignCase{"BottomRight", HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}),
    [](const ::testing::TestParamInfo<AlignCase>& param) { return std::string(param.param.name); });

TEST(RenderTextAlignment, EachLineAlignsWithinTheBlock) {
    TextLayout layout;
    TextStyle style = styleOfSize(20);
    style.horizontal = HorizontalAlign::Right;
    const std::string text = "a much longer first line\nend";
    const Image block = layout.rasterise(text, style);
    ASSERT_FALSE(block.empty());
    const auto& laid = layout.layout(text, style);
    ASSERT_EQ(laid.lines.size(), 2u);
    // Starts one past the last column, so a second line without ink fails the final check.
    int leftmost = block.width();
    // Begins where the second line starts, leaving out the long first line, which reaches further
    // left.
    for (int y = laid.lineAdvance; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
            if (block.at(x, y).a > 0) leftmost = std::min(leftmost, x);
    EXPECT_GE(leftmost, block.width() - laid.lines[1].width - 2);
    EXPECT_LT(leftmost, block.width());
}

TEST(RenderTextCache, ATextChangeCostsOneRenderOfThatTextOnly) {
    auto renderer = Renderer::createOffscreen(200, 100);
    ASSERT_NE(renderer, nullptr);
    TextStyle style = styleOfSize(20);
    const auto frame = [&](const std::string& score) {
        renderer->clear({0, 0, 0, 1});
        renderer->drawText("Score", style, {0, 0, 200, 50});
        renderer->drawText(score, style, {0, 50, 200, 50});
        renderer->present();
    };
    frame("10");
    frame("10");
    // The first frame renders both texts and the second reuses them.
    EXPECT_EQ(renderer->stats().textRenders, 2u);
    frame("11");
    // Only "11" is new; "Score" still comes from the cache.
    EXPECT_EQ(renderer->stats().textRenders, 3u);

    // Colour and vertical placement are applied when drawing: no new render.
    style.colour = {1, 0, 0, 1};
    style.vertical = VerticalAlign::Bottom;
    frame("11");
    EXPECT_EQ(renderer->stats().textRenders, 3u);
}

TEST(RenderTextCache, IsBoundedAndEvictsTheLeastRecentlyUsed) {
    RendererOptions options;
    options.textCacheCapacity = 2;
    auto renderer = Renderer::createOffscreen(100, 40, options);
    ASSERT_NE(renderer, nullptr);
    const TextStyle style = styleOfSize(12);
    const Rect box{0, 0, 100, 40};
    renderer->drawText("a", style, box);
    renderer->drawText("b", style, box);
    renderer->drawText("a", style, box);  // "b" is now the oldest
    renderer->drawText("c", style, box);
    EXPECT_EQ(renderer->stats().cachedTexts, 2u);
    EXPECT_EQ(renderer->stats().textRenders, 3u);
    // Costs nothing only because the second draw of "a" renewed its place; evicting by age of
    // insertion would have dropped it. This must come before "b" is drawn again, since that draw
    // evicts whichever text was used longest ago.
    renderer->drawText("a", style, box);
    EXPECT_EQ(renderer->stats().textRenders, 3u);
    renderer->drawText("b", style, box);
    EXPECT_EQ(renderer->stats().textRenders, 4u);
}
