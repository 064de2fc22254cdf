// Pictures go from their files straight into the texture: the same pixels as through an Image, and
// nothing made from a file that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/render_device.h"
#include "unit/render/render_test_support.h"

using engine::render::Image;
using engine::render::PixelSize;
using engine::render::QuadDraw;
using engine::render::RenderDevice;
using engine::render::TextureFilter;
using render_test::fixture;

namespace {

// Opaque, half-covered and clear pixels, each channel its own value: a swapped channel or a lost
// alpha shows in the frame.
Image picture() {
    // Every value fits a byte: red runs from 10 to 170, green from 5 to 145, blue from 200 down to
    // 80. Alpha is 255, 195 and 135 by row, and 0 all down column 4.
    Image image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.set(x, y,
                      {static_cast<std::uint8_t>(40 * x + 10), static_cast<std::uint8_t>(70 * y + 5),
                       static_cast<std::uint8_t>(200 - 30 * x),
                       static_cast<std::uint8_t>(x == 4 ? 0 : 255 - 60 * y)});
    return image;
}

// The returned writer holds a reference to `image`, not a copy, so the image must live until the
// texture has been made.
RenderDevice::PixelWriter copyOf(const Image& image) {
    return [&image](std::uint8_t* rgba, int pitch) {
        const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
        // Rows are copied one at a time because `pitch`, the bytes from one row's start to the
        // next, may be larger than the 4 bytes per pixel the row itself needs.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(rgba + static_cast<std::size_t>(y) * pitch, image.pixels().data() + y * row, row);
        return true;
    };
}

// Draws the same scene with a texture made by either route, so that any difference between two
// frames comes from how the texture was filled.
Image frameWith(bool written) {
    auto device = engine::render::openOffscreenDevice(9, 7);
    device->clear({0.2f, 0.4f, 0.6f, 1});
    const Image pixels = picture();
    auto texture = written ? device->createWrittenTexture({5, 3}, TextureFilter::Nearest, copyOf(pixels))
                           : device->createTexture(pixels, TextureFilter::Nearest);
    EXPECT_TRUE(texture);
    // ASSERT macros need a void function, so a failure returns an empty image, which the caller
    // checks for.
    if (!texture) return {};
    EXPECT_EQ(texture->size(), (PixelSize{5, 3}));
    QuadDraw quad;
    quad.destination = {2, 1, 5, 3};
    device->drawQuad(*texture, quad);
    // The second quad starts at y = 3, the last row of the first one, so the frame also holds an
    // overlap of the two.
    quad.destination = {0, 3, 9, 4};  // scaled as well
    quad.colour = {1, 0.5f, 1, 0.75f};
    device->drawQuad(*texture, quad);
    device->present();
    Image frame(9, 7);
    EXPECT_TRUE(device->readPixels(frame));
    return frame;
}

TEST(RenderWrittenTexture, DrawsExactlyTheFrameOfATextureMadeFromAnImage) {
    const Image written = frameWith(true);
    // Without this, two runs that both failed would compare as equal empty images and pass.
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written == frameWith(false));
}

TEST(RenderWrittenTexture, AWriterThatFailsLeavesNoTexture) {
    auto device = engine::render::openOffscreenDevice(4, 4);
    EXPECT_FALSE(device->createWrittenTexture({2, 2}, TextureFilter::Linear,
                                              [](std::uint8_t*, int) { return false; }));
}

TEST(RenderPictureInto, WritesTheFilesPixelsRowsApartAndLeavesTheGapsAlone) {
    const auto whole = engine::render::loadPicture(fixture("quadrants.png"));
    ASSERT_TRUE(whole);
    // Each row gets 12 spare bytes after its pixels; the 0xAB fill shows whether a write strays
    // into them.
    const int pitch = whole->width() * 4 + 12;
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch) * whole->height(), 0xAB);
    ASSERT_TRUE(engine::render::loadPictureInto(fixture("quadrants.png"), {whole->width(), whole->height()},
                                                memory.data(), pitch));
    const std::size_t row = static_cast<std::size_t>(whole->width()) * 4;
    for (int y = 0; y < whole->height(); ++y) {
        const std::uint8_t* at = memory.data() + static_cast<std::size_t>(y) * pitch;
        EXPECT_EQ(std::memcmp(at, whole->pixels().data() + y * row, row), 0) << "row " << y;
        // The memory is pitch times height, so the last row has its 12 gap bytes too and needs no
        // special case.
        EXPECT_EQ(std::vector<std::uint8_t>(at + row, at + pitch), std::vector<std::uint8_t>(12, 0xAB));
    }
}

struct BadPicture {
    const char* name;
    const char* file;
    bool wrongSize;  // the file is fine but not the size the memory was made for
};

class RenderPictureIntoRefuses : public ::testing::TestWithParam<BadPicture> {};

TEST_P(RenderPictureIntoRefuses, WithOneErrorLine) {
    const auto size = engine::render::pictureSize(fixture("quadrants.png"));
    ASSERT_TRUE(size);
    // One pixel too wide is enough to be refused. The memory below is sized from `asked`, so it
    // matches the size passed in, not the file's.
    const PixelSize asked = GetParam().wrongSize ? PixelSize{size->width + 1, size->height} : *size;
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(asked.width) * asked.height * 4);
    // Capturing starts after pictureSize, so the count covers loadPictureInto alone.
    engine::log::Capture log;
    EXPECT_FALSE(
        engine::render::loadPictureInto(fixture(GetParam().file), asked, memory.data(), asked.width * 4));
    EXPECT_EQ(log.texts().size(), 1u);
}

// The names become part of the test names, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, RenderPictureIntoRefuses,
                         ::testing::Values(BadPicture{"Missing", "no_such_picture.png", false},
                                           BadPicture{"Corrupt", "corrupt.png", false},
                                           BadPicture{"OfAnotherSize", "quadrants.png", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
