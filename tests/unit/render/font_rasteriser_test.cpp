// Sizes of one font file share a face that is set to each size as it is used: text drawn after a switch
// must be exactly what a face opened at that size alone draws.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/font_rasteriser.h"

using engine::render::FontFace;
using engine::render::FontLibrary;
using engine::render::LineCoverage;
using engine::render::makeFontRasteriser;
using engine::render::RasterFont;

namespace {

struct Drawn {
    int width, height, lineSkip;
    LineCoverage line;
};

Drawn drawWith(RasterFont& font, const std::string& text) {
    return {font.width(text), font.height(), font.lineSkip(), font.draw(text)};
}

void expectSame(const Drawn& got, const Drawn& want) {
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.lineSkip, want.lineSkip);
    EXPECT_EQ(got.line.width, want.line.width);
    EXPECT_EQ(got.line.height, want.line.height);
    EXPECT_TRUE(got.line.alpha == want.line.alpha);
}

// A face opened at one size by a rasteriser of its own, as every size had before they shared one.
Drawn drawnAlone(const FontFace& face, int size, const std::string& text) {
    auto font = makeFontRasteriser()->open(face, size);
    return drawWith(*font, text);
}

struct FaceCase {
    const char* name;
    bool shipped;  // the game's own face; else the system's Chinese family (a face of a collection)
};

class FontRasteriserSizes : public ::testing::TestWithParam<FaceCase> {
protected:
    static std::optional<FontFace> faceOfCase() {
        FontLibrary fonts = GetParam().shipped ? FontLibrary({}, engine::render::findShippedFonts())
                                               : FontLibrary({"WenQuanYi Micro Hei"});
        return fonts.faceFor("疯狂按钮 Play 0123", false);
    }
};

TEST_P(FontRasteriserSizes, TextAtTwoSizesOfOneFileStaysRightAfterSwitchingBackAndForth) {
    const auto face = faceOfCase();
    ASSERT_TRUE(face);
    if (GetParam().shipped) {
        EXPECT_EQ(face->file, engine::render::findShippedFonts()->regular);
    }
    const std::string small = "疯狂按钮 Play", large = "0123 Play";
    const Drawn smallAlone = drawnAlone(*face, 18, small);
    const Drawn largeAlone = drawnAlone(*face, 40, large);
    ASSERT_FALSE(smallAlone.line.alpha.empty());
    ASSERT_LT(smallAlone.height, largeAlone.height);

    auto rasteriser = makeFontRasteriser();
    auto atSmall = rasteriser->open(*face, 18);
    auto atLarge = rasteriser->open(*face, 40);
    ASSERT_TRUE(atSmall && atLarge);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        expectSame(drawWith(*atSmall, small), smallAlone);
        expectSame(drawWith(*atLarge, large), largeAlone);
    }
    // A size opened after the others, while the face is at another size, gets its own metrics.
    auto atSmallAgain = rasteriser->open(*face, 18);
    EXPECT_EQ(atSmallAgain->height(), smallAlone.height);
    expectSame(drawWith(*atLarge, large), largeAlone);
    expectSame(drawWith(*atSmallAgain, small), smallAlone);
}

// The face outlives any one size: dropping the size it was opened at leaves the others drawing.
TEST_P(FontRasteriserSizes, ASizeOutlivesTheSizeTheFaceWasOpenedAt) {
    const auto face = faceOfCase();
    ASSERT_TRUE(face);
    auto rasteriser = makeFontRasteriser();
    auto first = rasteriser->open(*face, 24);
    auto second = rasteriser->open(*face, 32);
    first.reset();
    expectSame(drawWith(*second, "Play"), drawnAlone(*face, 32, "Play"));
}

INSTANTIATE_TEST_SUITE_P(Faces, FontRasteriserSizes,
                         ::testing::Values(FaceCase{"Shipped", true}, FaceCase{"SystemCollection", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
