#include "engine/render/picture_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/log/log.h"

namespace engine::render {
namespace {

bool flushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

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
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const bool written =
        png_image_write_to_file(&header, temp.c_str(), 0, image.pixels().data(), 0, nullptr) != 0;
    const std::string reason = written ? "" : header.message;
    png_image_free(&header);
    if (!written || !flushToDisk(temp) || std::rename(temp.c_str(), path.c_str()) != 0) {
        log::error("render: cannot save " + path + ": " + (written ? std::strerror(errno) : reason));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::optional<PixelSize> pictureSize(const std::string& path) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&header, path.c_str()) == 0) {
        log::error("render: cannot load picture " + path + ": " + header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    const PixelSize size{static_cast<int>(header.width), static_cast<int>(header.height)};
    png_image_free(&header);
    return size;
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
