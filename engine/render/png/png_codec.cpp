// PNG files on libpng.
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"
#include "engine/render/picture_file.h"

namespace engine::render {

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        log::error("render: cannot save an empty picture to " + path);
        return false;
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width());
    header.height = static_cast<png_uint_32>(image.height());
    header.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    bool written = png_image_write_get_memory_size(header, size, 0, image.pixels().data(), 0, nullptr) != 0;
    if (written) {
        encoded.resize(size);
        written = png_image_write_to_memory(&header, encoded.data(), &size, 0, image.pixels().data(), 0,
                                            nullptr) != 0;
    }
    const std::string reason = written ? "" : header.message;
    png_image_free(&header);
    if (!written) {
        log::error("render: cannot save " + path + ": " + reason);
        return false;
    }
    const std::string problem =
        base::replaceFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    if (!problem.empty()) {
        log::error("render: cannot save " + path + ": " + problem);
        return false;
    }
    return true;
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
    header.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(header));
    if (png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr) == 0) {
        log::error("render: cannot load picture " + name + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    return Image(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
}

}  // namespace engine::render
