#include "engine/render/picture_file.h"

#include <png.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/storage/whole_file_writer.h"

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
    // Encoded in memory first: the file itself is written by one exclusive, atomic replacement.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    bool ok = png_image_write_to_memory(&header, nullptr, &size, 0, image.pixels().data(), 0, nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&header, encoded.data(), &size, 0, image.pixels().data(), 0,
                                       nullptr) != 0;
        encoded.resize(size);
    }
    std::string reason = ok ? "" : header.message;
    png_image_free(&header);
    if (ok) ok = storage::replaceWholeFile(path, encoded, reason);
    if (!ok) log::error("render: cannot save " + path + ": " + reason);
    return ok;
}

std::optional<Image> loadPicture(const std::string& path) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&header, path.c_str()) == 0) {
        log::error("render: cannot load picture " + path + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    header.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(header));
    if (png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr) == 0) {
        log::error("render: cannot load picture " + path + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    return Image(static_cast<int>(header.width), static_cast<int>(header.height), std::move(pixels));
}

}  // namespace engine::render
