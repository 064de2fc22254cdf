/*
 * Checks where a video picture lands on a screen and which part of it is shown, for the Fill and
 * Fit modes. Each table row gives a clip size, a screen size and a mode, and layoutVideo must
 * return the matching destination, source and letterbox flag. Fill takes the larger of the two
 * side ratios and crops the source; Fit takes the smaller and shrinks the destination, leaving
 * bars. A separate test covers the background colour that goes with the bars.
 */
#include "engine/video/video_layout.h"

#include <gtest/gtest.h>

namespace {

using engine::video::layoutVideo;
using engine::video::PixelRect;
using engine::video::PixelSize;
using engine::video::ScaleMode;

// Sizes are width, height; rectangles are x, y, width, height.
struct LayoutCase {
    const char* name;
    PixelSize video;
    PixelSize screen;
    ScaleMode mode;
    // In screen pixels. Fill covers the whole screen; Fit centres a smaller rectangle unless the
    // shapes match.
    PixelRect destination;
    // In the clip's own pixels. Fit shows the whole clip, while Fill shows a centred part of it.
    PixelRect source;
    // Depends on whether bars are left, not on the mode: FitSameShape expects false.
    bool letterboxed;
};

// GoogleTest uses this to name a case in its messages instead of printing raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class VideoLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(VideoLayout, PlacesThePicture) {
    const LayoutCase& c = GetParam();
    const auto layout = layoutVideo(c.video, c.screen, c.mode);
    // Compared exactly, so the rounding of odd sizes is part of what is checked.
    EXPECT_EQ(layout.destination, c.destination);
    EXPECT_EQ(layout.source, c.source);
    EXPECT_EQ(layout.letterboxed, c.letterboxed);
}

// The two clips are each other turned on its side, so their rows on a turned screen mirror each
// other: a crop of {0, 218, 360, 203} becomes {218, 0, 203, 360}.
constexpr PixelSize kPortraitClip{360, 640};
constexpr PixelSize kLandscapeClip{640, 360};

// Sizes round to nearest with halves up, and offsets round down. For FillLandscapeWindow the scale
// is 1920 / 360 = 5.33, so 1080 / 5.33 = 202.5 rows show, rounded to 203, and (640 - 203) / 2 =
// 218.5 gives 218. For FitSmallWindow the width is 360 * 300 / 640 = 168.75, rounded to 169, and
// (300 - 169) / 2 = 65.5 gives 65. In the empty cases a single zero side is enough to get empty
// rectangles, and no bars are reported.
INSTANTIATE_TEST_SUITE_P(
    Screens, VideoLayout,
    testing::Values(
        // Same shape: both modes cover the screen with the whole picture.
        LayoutCase{"FillSameShape",
                   kPortraitClip,
                   {1080, 1920},
                   ScaleMode::Fill,
                   {0, 0, 1080, 1920},
                   {0, 0, 360, 640},
                   false},
        LayoutCase{"FitSameShape",
                   kPortraitClip,
                   {1080, 1920},
                   ScaleMode::Fit,
                   {0, 0, 1080, 1920},
                   {0, 0, 360, 640},
                   false},
        // A taller phone: fill crops the sides (1440 / 3200 of the height is 288 columns), fit leaves bars.
        LayoutCase{"FillTallPhone",
                   kPortraitClip,
                   {1440, 3200},
                   ScaleMode::Fill,
                   {0, 0, 1440, 3200},
                   {36, 0, 288, 640},
                   false},
        LayoutCase{"FitTallPhone",
                   kPortraitClip,
                   {1440, 3200},
                   ScaleMode::Fit,
                   {0, 320, 1440, 2560},
                   {0, 0, 360, 640},
                   true},
        // A squatter tablet: fill crops top and bottom, fit puts bars at the sides.
        LayoutCase{"FillTablet",
                   kPortraitClip,
                   {1536, 2048},
                   ScaleMode::Fill,
                   {0, 0, 1536, 2048},
                   {0, 80, 360, 480},
                   false},
        LayoutCase{"FitTablet",
                   kPortraitClip,
                   {1536, 2048},
                   ScaleMode::Fit,
                   {192, 0, 1152, 2048},
                   {0, 0, 360, 640},
                   true},
        // Portrait clip on a landscape window: fill keeps a band of 202.5 rows (rounded up), fit pillarboxes.
        LayoutCase{"FillLandscapeWindow",
                   kPortraitClip,
                   {1920, 1080},
                   ScaleMode::Fill,
                   {0, 0, 1920, 1080},
                   {0, 218, 360, 203},
                   false},
        LayoutCase{"FitLandscapeWindow",
                   kPortraitClip,
                   {1920, 1080},
                   ScaleMode::Fit,
                   {656, 0, 608, 1080},
                   {0, 0, 360, 640},
                   true},
        // Landscape clip on a portrait phone.
        LayoutCase{"FillLandscapeClipOnPhone",
                   kLandscapeClip,
                   {1080, 1920},
                   ScaleMode::Fill,
                   {0, 0, 1080, 1920},
                   {218, 0, 203, 360},
                   false},
        LayoutCase{"FitLandscapeClipOnPhone",
                   kLandscapeClip,
                   {1080, 1920},
                   ScaleMode::Fit,
                   {0, 656, 1080, 608},
                   {0, 0, 640, 360},
                   true},
        // Smaller than the clip: the same rules shrink it.
        LayoutCase{"FitSmallWindow",
                   kPortraitClip,
                   {300, 300},
                   ScaleMode::Fit,
                   {65, 0, 169, 300},
                   {0, 0, 360, 640},
                   true},
        LayoutCase{"FillSmallWindow",
                   kPortraitClip,
                   {300, 300},
                   ScaleMode::Fill,
                   {0, 0, 300, 300},
                   {0, 140, 360, 360},
                   false},
        // Nothing to show: empty rectangles rather than a division by zero.
        LayoutCase{"EmptyScreen", kPortraitClip, {0, 1920}, ScaleMode::Fit, {}, {}, false},
        LayoutCase{"EmptyClip", {0, 0}, {1080, 1920}, ScaleMode::Fill, {}, {}, false}),
    [](const testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

// The colour does not affect the placement; the layout carries it along for whoever draws the
// bars. Both calls use a size that really leaves bars.
TEST(VideoLayoutBackground, IsHandedThroughForTheBars) {
    const engine::core::Colour white{1, 1, 1, 1};
    EXPECT_EQ(layoutVideo(kPortraitClip, {1920, 1080}, ScaleMode::Fit, white).background, white);
    // With no colour given, the bars are opaque black.
    EXPECT_EQ(layoutVideo(kPortraitClip, {1920, 1080}, ScaleMode::Fit).background,
              (engine::core::Colour{0, 0, 0, 1}));
}

}  // namespace
