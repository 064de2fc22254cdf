/*
 * Checks that a clip opens with the right format, decodes frame by frame to its end, and is
 * refused with a single error line when its file is missing or damaged. The decoding tests step
 * with decodeNextFrame and then copy the current picture out as RGBA to count or sample pixels.
 * The refusal tests read the real clip's bytes, alter them at Ogg page boundaries or inside a
 * page, write the result to a temporary folder and open that. A log capture has to be alive before
 * the open it watches, because the tests check the number of lines as well as their text.
 */
#include "engine/video/video_clip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/resources/resource_store.h"
#include "unit/support/temp_folder.h"
#include "unit/video/logo_clip.h"

namespace {

namespace fs = std::filesystem;
using engine::video::ChromaSampling;
using engine::video::FrameStep;
using engine::video::RgbaImage;
using engine::video::VideoClip;
using Bytes = std::vector<unsigned char>;

// Share of pixels within `tolerance` of pure white.
double whiteShare(const RgbaImage& image, int tolerance = 6) {
    // Pixels are four bytes each, so the loop steps by 4 and skips alpha. With the default
    // tolerance a channel must be at least 249. An empty picture would give 0 / 0, which is NaN
    // and fails a greater-than check.
    std::size_t white = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] >= 255 - tolerance && image.pixels[i + 1] >= 255 - tolerance &&
            image.pixels[i + 2] >= 255 - tolerance)
            ++white;
    }
    return static_cast<double>(white) / static_cast<double>(image.pixels.size() / 4);
}

// Pixels whose channels differ by more than 60: clearly coloured, not grey.
std::size_t colouredPixels(const RgbaImage& image) {
    std::size_t coloured = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // Given a braced list, minmax returns copies rather than references, so low and high stay
        // valid after the list is gone.
        const auto [low, high] = std::minmax({image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
        if (high - low > 60) ++coloured;
    }
    return coloured;
}

TEST(VideoClip, OpensTheLogoWithItsFormat) {
    engine::log::Capture log;
    const auto clip = video_test::openLogoClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->width(), 750);
    EXPECT_EQ(clip->height(), 750);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 30.0);
    EXPECT_EQ(clip->frameCount(), 60);
    EXPECT_DOUBLE_EQ(clip->duration(), 2.0);
    EXPECT_EQ(clip->chromaSampling(), ChromaSampling::Half420);
    EXPECT_EQ(clip->name(), "logo.ogv");
    // A good file must open without a word in the log, not just without errors.
    EXPECT_TRUE(log.lines().empty());
}

TEST(VideoClip, DecodesEveryFrameThenEnds) {
    const auto clip = video_test::openLogoClip();
    ASSERT_NE(clip, nullptr);
    // No frame has been decoded yet; the first decode moves the index to 0.
    EXPECT_EQ(clip->frameIndex(), -1);
    RgbaImage first;
    RgbaImage last;
    for (int frame = 0; frame < clip->frameCount(); ++frame) {
        // Any step other than the end counts as a frame here, and the index has to rise by one
        // each time. ASSERT stops the test at the first early end, before further checks on a clip
        // that has run out.
        ASSERT_NE(clip->decodeNextFrame(), FrameStep::EndOfStream) << "frame " << frame;
        EXPECT_EQ(clip->frameIndex(), frame);
        if (frame == 0) clip->copyPicture(first);
    }
    // Taken before the decoder is asked to go past the end, so this is the picture of frame 59.
    clip->copyPicture(last);
    // Asked twice, because the end must be a lasting state: a further call may neither fail nor
    // start the clip again.
    EXPECT_EQ(clip->decodeNextFrame(), FrameStep::EndOfStream);
    EXPECT_EQ(clip->decodeNextFrame(), FrameStep::EndOfStream);

    ASSERT_EQ(first.width, 750);
    ASSERT_EQ(first.height, 750);
    ASSERT_EQ(first.pixels.size(), 750u * 750u * 4u);
    // The first frame is the white background with the pale word; the last has the coloured letters.
    EXPECT_GT(whiteShare(first), 0.85);
    // The pale word is there already, but none of its pixels has channels more than 60 apart.
    EXPECT_EQ(colouredPixels(first), 0u);
    EXPECT_GT(whiteShare(last), 0.8);
    EXPECT_GT(colouredPixels(last), 5000u);
    // Index 3 is alpha, which must come out opaque.
    EXPECT_EQ(first.pixelAt(0, 0)[3], 255);

    // Rows come out top down and the chroma planes the right way round: the stem of the R (left) is
    // red and the left side of the O (right) is blue, both at mid-height of the word.
    auto near = [](const std::uint8_t* pixel, std::array<int, 3> rgb) {
        // Theora is lossy, so each colour channel may be off by up to 24 either way: a red of 232
        // accepts 208 and above. Alpha is not compared.
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(pixel[channel] - rgb[static_cast<std::size_t>(channel)]) > 24) return false;
        return true;
    };
    // Swapping the two chroma planes would turn the red stem bluish and the blue one reddish, so
    // these two samples catch it. The third point lies above the word, on the background.
    EXPECT_TRUE(near(last.pixelAt(81, 412), {232, 77, 61}));
    EXPECT_TRUE(near(last.pixelAt(568, 412), {59, 122, 214}));
    EXPECT_TRUE(near(last.pixelAt(375, 40), {255, 255, 255}));
}

// A player fits the clip inside the screen on white: anything drawn at the picture's edge would show
// where the picture ends, as a shape cut off in the middle of the screen.
TEST(VideoClip, TheLogoKeepsClearOfThePictureEdgesInEveryFrame) {
    const auto clip = video_test::openLogoClip();
    ASSERT_NE(clip, nullptr);
    // Width in pixels of the frame that must stay empty: on a 750 picture these are columns and
    // rows 0 to 23 and 726 to 749.
    constexpr int kMargin = 24;
    RgbaImage picture;
    while (clip->decodeNextFrame() != FrameStep::EndOfStream) {
        clip->copyPicture(picture);
        int marked = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const bool edge = x < kMargin || y < kMargin || x >= picture.width - kMargin ||
                                  y >= picture.height - kMargin;
                const std::uint8_t* p = picture.pixelAt(x, y);
                // The comparison binds before && and the sum comes last, so this adds 1 for an
                // edge pixel whose darkest channel is below 240. Testing the darkest channel
                // catches strong colours as well as greys.
                marked += edge && std::min({p[0], p[1], p[2]}) < 240;
            }
        EXPECT_EQ(marked, 0) << "frame " << clip->frameIndex();
    }
}

TEST(VideoClip, MissingFileIsNoneWithOneErrorLine) {
    engine::log::Capture log;
    const fs::path missing = fs::path(RAVO_SOURCE_DIR) / "resources" / "Video" / "no-such-clip.ogv";
    EXPECT_EQ(VideoClip::open(missing), nullptr);
    // One line in all and one error together mean that nothing else was logged, not even a
    // warning.
    ASSERT_EQ(log.lines().size(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no-such-clip.ogv"), std::string::npos);
}

TEST(VideoClip, AResourcePathNamesItsTheoraFile) {
    // The resource path is relative to the store's folder and carries no extension; opening it has
    // to find logo.ogv.
    const engine::resources::ResourceStore store(fs::path(RAVO_SOURCE_DIR) / "resources");
    auto clip = VideoClip::openResource(store, "Video/logo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "logo.ogv");
    EXPECT_EQ(clip->frameCount(), 60) << "a Theora clip's length is known from the start";

    // Started after the good open, so the count covers the failed lookup alone.
    engine::log::Capture log;
    EXPECT_EQ(VideoClip::openResource(store, "Video/no-such-clip"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // at() throws if the one line was not an error, so the test fails cleanly instead of reading
    // past an empty list.
    EXPECT_NE(log.errors().at(0).find("Video/no-such-clip"), std::string::npos);
}

// --- Damaged files, made from the real clip's bytes ---

Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream. A file that
    // cannot be opened gives no bytes.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Start offsets of each Ogg page, plus the end of the file.
std::vector<std::size_t> pageStarts(const Bytes& bytes) {
    // Expects whole pages from the first byte on. A clip of n pages gives n + 1 entries, so entry
    // i + 1 is always where page i ends.
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at + 27 <= bytes.size()) {
        starts.push_back(at);
        // An Ogg page has a 27-byte header whose last byte counts the segments, then one length
        // byte per segment, then the body. With two segments of 255 and 10 bytes the page is 27 +
        // 2 + 265 = 294 bytes long.
        const std::size_t segments = bytes[at + 26];
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += bytes[at + 27 + s];
        at += 27 + segments + body;
    }
    starts.push_back(at);
    return starts;
}

// Ogg's page checksum (CRC-32, polynomial 0x04c11db7, unreflected), so an edited page still reads back.
void resealPage(Bytes& bytes, std::size_t start, std::size_t end) {
    // The checksum sits in bytes 22 to 25 and is defined over the page with that field zero, so
    // the old value must be cleared before the sum is taken.
    for (std::size_t i = 22; i < 26; ++i) bytes[start + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = start; i < end; ++i) {
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // Stored lowest byte first: 0x11223344 is written as 44 33 22 11.
    for (std::size_t i = 0; i < 4; ++i) bytes[start + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

// The start of page number `pages` is the end of the ones kept, so the cut falls exactly between
// two pages. The count may not exceed the number of pages in the clip.
Bytes keepPages(const Bytes& clip, std::size_t pages) {
    return {clip.begin(), clip.begin() + static_cast<std::ptrdiff_t>(pageStarts(clip)[pages])};
}

// A way to spoil the good clip, and the words the log must give for it. The function gets the clip
// read-only and returns new bytes, so cases cannot affect each other.
struct DamageCase {
    const char* name;
    std::function<Bytes(const Bytes&)> damage;
    const char* reason;  // part of the one error line
};

// Lets GoogleTest print a case by its name; otherwise it would dump the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << c.name;
}

class VideoClipRefusal : public testing::TestWithParam<DamageCase> {
protected:
    // Must stay above folder_, which refers to the path inside it. GoogleTest builds a new fixture
    // for each case, so each gets its own TempFolder object.
    test_support::TempFolder temp_{"video-test"};
    const fs::path& folder_ = temp_.path();
};

TEST_P(VideoClipRefusal, IsNoneWithOneErrorLine) {
    const Bytes clip = readBytes(video_test::logoClipPath());
    // The list includes the end of the file, so more than 4 entries means at least 4 pages. The
    // cases below index up to starts[3], so this is checked before any damage is done.
    ASSERT_GT(pageStarts(clip).size(), 4u);
    const Bytes damaged = GetParam().damage(clip);
    const fs::path file = folder_ / "damaged.ogv";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before open reads them. With no bytes to write it still creates the file, which keeps the
    // Empty case apart from a missing one.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));

    engine::log::Capture log;
    EXPECT_EQ(VideoClip::open(file), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    const std::string line = log.errors()[0];
    // The line must name the full path as well as the reason, so a reader can tell which file was
    // refused.
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

// The cases fail at different stages, from an empty file to a sound Ogg file of another codec, and
// each has its own reason. In CutBetweenPages, pageStarts has one entry more than there are pages,
// so size() - 2 keeps all but the last page, and with it goes the end mark.
INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, VideoClipRefusal,
    testing::Values(DamageCase{"Empty", [](const Bytes&) { return Bytes{}; }, "is empty"},
                    DamageCase{"NotOgg",
                               [](const Bytes&) {
                                   const std::string text = "this is a text file, not a video\n";
                                   return Bytes(text.begin(), text.end());
                               },
                               "is not an Ogg file"},
                    DamageCase{"FlippedByteInAPage",
                               [](const Bytes& clip) {
                                   Bytes bytes = clip;
                                   const auto starts = pageStarts(bytes);
                                   // Offset 40 lies past the 27-byte header of the fourth page.
                                   // XOR with a non-zero value changes the byte whatever it was.
                                   bytes[starts[3] + 40] ^= 0x55;  // checksum no longer matches
                                   return bytes;
                               },
                               "is damaged"},
                    DamageCase{"CutInsideAPage",
                               [](const Bytes& clip) {
                                   // Half the length has to fall inside a page; on a boundary this
                                   // would be the same as CutBetweenPages.
                                   return Bytes(clip.begin(),
                                                clip.begin() + static_cast<std::ptrdiff_t>(clip.size() / 2));
                               },
                               "is truncated"},
                    DamageCase{"CutBetweenPages",
                               [](const Bytes& clip) { return keepPages(clip, pageStarts(clip).size() - 2); },
                               "no end mark"},
                    DamageCase{"HeadersOnly", [](const Bytes& clip) { return keepPages(clip, 2); },
                               "has no frames"},
                    DamageCase{"FirstHeaderOnly", [](const Bytes& clip) { return keepPages(clip, 1); },
                               "headers are incomplete"},
                    DamageCase{"NotTheora",
                               [](const Bytes& clip) {
                                   // Rename the codec in the identification header ("\x80theora") and reseal
                                   // the page, as an Ogg file of some other kind would look.
                                   Bytes bytes = clip;
                                   const auto starts = pageStarts(bytes);
                                   // The body starts after the 27-byte header and the segment
                                   // table, whose length is the count in byte 26.
                                   const std::size_t body = starts[0] + 27 + bytes[starts[0] + 26];
                                   // Byte 0 of the body is 0x80 and the name fills bytes 1 to 6,
                                   // so this turns the final "a" into "b".
                                   bytes[body + 6] = 'b';
                                   // Without a fresh checksum the page would count as damaged, and
                                   // the codec check would not be what refuses it.
                                   resealPage(bytes, starts[0], starts[1]);
                                   return bytes;
                               },
                               "has no Theora video stream"}),
    [](const testing::TestParamInfo<DamageCase>& test) { return std::string(test.param.name); });

}  // namespace
