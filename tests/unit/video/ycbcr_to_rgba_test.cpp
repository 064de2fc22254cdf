/*
 * Checks convertToRgba in two stages: first the colour arithmetic on single pixels, then the
 * choice of chroma sample for each pixel of a larger picture. convertOne serves both, as the
 * subject of the first stage and as the source of expected values in the second. The sampling test
 * therefore says nothing about the colours themselves and relies on the known colours to vouch for
 * them. Both stages run from tables of named cases.
 */
#include "engine/video/ycbcr_to_rgba.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using engine::video::ChromaSampling;
using engine::video::convertToRgba;
using engine::video::RgbaImage;
using engine::video::YCbCrPicture;

// Wraps three codes as a 1 x 1 picture whose planes point at the parameters themselves. They live
// until the return, and the result is read from the output's own pixels.
std::array<int, 4> convertOne(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    YCbCrPicture picture;
    picture.luma = {&y, 1};
    picture.blueDifference = {&cb, 1};
    picture.redDifference = {&cr, 1};
    // Without subsampling, one sample in each plane is enough for the single pixel.
    picture.sampling = ChromaSampling::Full444;
    picture.width = 1;
    picture.height = 1;
    RgbaImage out;
    convertToRgba(picture, out);
    return {out.pixels[0], out.pixels[1], out.pixels[2], out.pixels[3]};
}

struct ColourCase {
    const char* name;
    std::uint8_t y, cb, cr;
    std::array<int, 3> rgb;
};

// GoogleTest uses this to print the parameter of a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
    return out << c.name;
}

class VideoColourConversion : public testing::TestWithParam<ColourCase> {};

// Studio-range BT.601 codes of well-known colours (as an encoder following BT.601 writes them).
TEST_P(VideoColourConversion, MatchesBt601StudioRange) {
    const ColourCase& c = GetParam();
    const auto rgba = convertOne(c.y, c.cb, c.cr);
    // The codes are rounded to whole numbers, so the result can miss slightly. For Red, 1.164 *
    // (81 - 16) + 1.596 * (240 - 128) gives about 254.4 where 255 is listed.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(rgba[channel] - c.rgb[channel]), 2)
            << "channel " << channel << " is " << rgba[channel];
    EXPECT_EQ(rgba[3], 255);
}

// OverdrivenRed shows clamping channel by channel: luma 235 alone gives 255, red would go far
// above it and is held there, green drops by 0.813 * 127, about 103, to 152, and blue stays at
// 255.
INSTANTIATE_TEST_SUITE_P(KnownColours, VideoColourConversion,
                         testing::Values(ColourCase{"Black", 16, 128, 128, {0, 0, 0}},
                                         ColourCase{"White", 235, 128, 128, {255, 255, 255}},
                                         ColourCase{"MidGrey", 126, 128, 128, {128, 128, 128}},
                                         ColourCase{"Red", 81, 90, 240, {255, 0, 0}},
                                         ColourCase{"Green", 145, 54, 34, {0, 255, 0}},
                                         ColourCase{"Blue", 41, 240, 110, {0, 0, 255}},
                                         // Codes outside studio range clamp instead of wrapping around.
                                         ColourCase{"AboveWhite", 255, 128, 128, {255, 255, 255}},
                                         ColourCase{"BelowBlack", 0, 128, 128, {0, 0, 0}},
                                         ColourCase{"OverdrivenRed", 235, 128, 255, {255, 152, 255}}),
                         [](const testing::TestParamInfo<ColourCase>& test) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(test.param.name);
                         });

struct SamplingCase {
    const char* name;
    ChromaSampling sampling;
    // Right shifts that turn a frame position into a chroma column and row; they must agree with
    // `sampling`.
    int shiftX, shiftY;
};

std::ostream& operator<<(std::ostream& out, const SamplingCase& c) {
    return out << c.name;
}

class VideoChromaSampling : public testing::TestWithParam<SamplingCase> {};

// Each chroma sample gets its own red difference; every pixel must take the sample above it, counted
// from the frame's corner (the picture sits at an odd offset inside a padded frame with wide strides).
TEST_P(VideoChromaSampling, EachPixelUsesItsOwnChromaSample) {
    const SamplingCase& c = GetParam();
    constexpr int kFrameWidth = 12, kFrameHeight = 8, kLumaStride = 16, kChromaStride = 16;
    constexpr int kPictureX = 1, kPictureY = 3, kPictureWidth = 9, kPictureHeight = 5;
    std::vector<std::uint8_t> luma(kLumaStride * kFrameHeight, 120);
    std::vector<std::uint8_t> blue(kChromaStride * kFrameHeight, 128);
    std::vector<std::uint8_t> red(kChromaStride * kFrameHeight, 0);
    const int chromaWidth = kFrameWidth >> c.shiftX;
    const int chromaHeight = kFrameHeight >> c.shiftY;
    // Neighbours differ by 7 across and 19 down, so a sample taken from the wrong place changes
    // the colour. The cast wraps large sums, such as 256 to 0 at column 9, row 7, alike in the
    // plane and in the expected value.
    auto redCode = [](int column, int row) { return static_cast<std::uint8_t>(60 + 7 * column + 19 * row); };
    for (int row = 0; row < chromaHeight; ++row)
        for (int column = 0; column < chromaWidth; ++column)
            red[row * kChromaStride + column] = redCode(column, row);

    YCbCrPicture picture;
    picture.luma = {luma.data(), kLumaStride};
    picture.blueDifference = {blue.data(), kChromaStride};
    picture.redDifference = {red.data(), kChromaStride};
    picture.sampling = c.sampling;
    picture.x = kPictureX;
    picture.y = kPictureY;
    picture.width = kPictureWidth;
    picture.height = kPictureHeight;
    RgbaImage out;
    convertToRgba(picture, out);
    ASSERT_EQ(out.width, kPictureWidth);
    ASSERT_EQ(out.height, kPictureHeight);
    // Rows are packed without padding, 9 * 5 * 4 = 180 bytes; asserted before any pixel is read.
    ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(kPictureWidth * kPictureHeight * 4));

    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            // With Half420, pixel 0,0 lies at frame position 1,3 and takes chroma column 0, row 1,
            // code 79. Its right neighbour at 2,3 already takes column 1, code 86; counting from
            // the picture's corner would wrongly give both the same sample.
            const auto expected =
                convertOne(120, 128, redCode((kPictureX + x) >> c.shiftX, (kPictureY + y) >> c.shiftY));
            // Red alone would not do, as it saturates at 255 for codes from about 212 up; green
            // stays unclamped at this luma and still tells samples apart. Blue does not depend on
            // the red difference.
            const std::uint8_t* pixel = out.pixelAt(x, y);
            EXPECT_EQ(pixel[0], expected[0]) << "pixel " << x << "," << y;
            EXPECT_EQ(pixel[1], expected[1]) << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, VideoChromaSampling,
                         testing::Values(SamplingCase{"Half420", ChromaSampling::Half420, 1, 1},
                                         SamplingCase{"Half422", ChromaSampling::Half422, 1, 0},
                                         SamplingCase{"Full444", ChromaSampling::Full444, 0, 0}),
                         [](const testing::TestParamInfo<SamplingCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
