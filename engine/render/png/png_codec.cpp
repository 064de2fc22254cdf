// PNG files on libpng.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"
#include "engine/render/picture_file.h"

namespace engine::render {

// The whole PNG is encoded in memory before the path is touched, so an encoding failure leaves an
// existing file as it was.
bool savePng(const Image& image, const std::string& path, PngChannels channels) {
    if (image.empty()) {
        log::error("render: cannot save an empty picture to " + path);
        return false;
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width());
    header.height = static_cast<png_uint_32>(image.height());
    header.format = channels == PngChannels::Rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // libpng reads its input in the output's layout: without alpha, three bytes a pixel.
    const std::vector<std::uint8_t> rgb =
        channels == PngChannels::Rgb ? colourOnly(image) : std::vector<std::uint8_t>{};
    // Points into rgb or into the image's own vector, so both must stay alive and unchanged until
    // the second write call is done.
    const std::uint8_t* pixels = channels == PngChannels::Rgb ? rgb.data() : image.pixels().data();
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    // Measuring pass: it fills in size and writes no bytes, so that encoded can be given its
    // length before the real pass.
    bool written = png_image_write_get_memory_size(header, size, 0, pixels, 0, nullptr) != 0;
    if (written) {
        encoded.resize(size);
        written = png_image_write_to_memory(&header, encoded.data(), &size, 0, pixels, 0, nullptr) != 0;
    }
    const std::string reason = written ? "" : header.message;
    png_image_free(&header);
    if (!written) {
        log::error("render: cannot save " + path + ": " + reason);
        return false;
    }
    // The view ends at size, which the second pass set to the bytes written, and not at
    // encoded.size(). replaceFile answers an empty string for success.
    const std::string problem =
        base::replaceFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    if (!problem.empty()) {
        log::error("render: cannot save " + path + ": " + problem);
        return false;
    }
    return true;
}

namespace {

// Reads the header; false (with one error line, and the header freed) for a corrupt or oversized
// picture. The header alone says how much memory the pixels take: refused before any of it is asked for.
bool beginRead(png_image& header, std::string_view bytes, const std::string& name) {
    // libpng checks this field before it does anything else. After a true result the header holds
    // open read state, which the caller must hand to finishRead() or release with
    // png_image_free().
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()) == 0) {
        log::error("render: cannot load picture " + name + ": " + header.message);
        png_image_free(&header);
        return false;
    }
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        png_image_free(&header);
        return false;
    }
    // The file's own format is replaced by the one wanted, so grey, palette or opaque files also
    // come out as four bytes a pixel. PNG_IMAGE_SIZE in decodePng() depends on this being set
    // first.
    header.format = PNG_FORMAT_RGBA;
    return true;
}

// Ends the read that beginRead() opened; libpng's state is released whether it succeeds or fails.
// A pitch of 0 stands for packed rows, so a picture 100 wide then takes 400 bytes a row.
bool finishRead(png_image& header, std::uint8_t* rgba, int pitch, const std::string& name) {
    if (png_image_finish_read(&header, nullptr, rgba, pitch, nullptr) == 0) {
        log::error("render: cannot load picture " + name + ": " + header.message);
        png_image_free(&header);
        return false;
    }
    return true;
}

}  // namespace

std::optional<Image> decodePng(std::string_view bytes, const std::string& name) {
    png_image header{};
    if (!beginRead(header, bytes, name)) return std::nullopt;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(header));
    if (!finishRead(header, pixels.data(), 0, name)) return std::nullopt;
    // Both sides are at most kMaxPictureSide, so they fit an int, and the packed rows match the
    // length that Image's constructor demands.
    return Image(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
}

bool decodePngInto(std::string_view bytes, const std::string& name, PixelSize size, std::uint8_t* rgba,
                   int pitch) {
    png_image header{};
    if (!beginRead(header, bytes, name)) return false;
    // The memory at rgba was laid out for size, and the file may have changed since that was read.
    // A larger picture would be written past the end, so a mismatch is refused before a pixel is
    // decoded. The casts lose nothing because beginRead() has bounded both sides.
    if (static_cast<int>(header.width) != size.width || static_cast<int>(header.height) != size.height) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + " pixels now, not " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
        png_image_free(&header);
        return false;
    }
    // A row of 8-bit RGBA is pitch components apart from the next.
    return finishRead(header, rgba, pitch, name);
}

}  // namespace engine::render
