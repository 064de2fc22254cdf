// PNG through libpng's simplified API.
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/png_codec.h"

namespace engine::render {

// Encodes in two passes, one to learn the size and one to write. On failure why takes libpng's
// message and the partial bytes are dropped.
std::optional<std::string> encodePng(const Image& image, std::string& why) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width());
    header.height = static_cast<png_uint_32>(image.height());
    header.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::string encoded;
    // A macro that takes header and size by name and passes their addresses on. It stores the byte
    // count in size without writing any output.
    bool written = png_image_write_get_memory_size(header, size, 0, image.pixels().data(), 0, nullptr) != 0;
    if (written) {
        encoded.resize(size);
        written = png_image_write_to_memory(&header, encoded.data(), &size, 0, image.pixels().data(), 0,
                                            nullptr) != 0;
        // The second pass sets size to the bytes really written, so the string is cut to that and
        // carries no padding after the PNG data.
        encoded.resize(size);
    }
    if (!written) why = header.message;
    png_image_free(&header);
    if (!written) return std::nullopt;
    return encoded;
}

std::optional<Image> decodePng(std::string_view bytes, const std::string& name) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()) == 0) {
        log::error("render: cannot load picture " + name + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    // The header alone says how much memory the pixels take: refused before any of it is asked for.
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        png_image_free(&header);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works from the format: four bytes a pixel here, so
    // 100 x 50 needs 20000 bytes. It also makes libpng convert grey or palette files to RGBA.
    header.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(header));
    // A row stride of 0 means packed rows, the layout Image expects. This call also releases
    // libpng's state when it succeeds, so the success path has no png_image_free.
    if (png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr) == 0) {
        log::error("render: cannot load picture " + name + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    return Image(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
}

}  // namespace engine::render
