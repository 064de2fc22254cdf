#include "engine/render/picture_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::render {
namespace {

// A file past this is no picture of the game's.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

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

std::optional<PixelSize> pictureSize(const std::string& path) {
    base::FileBytes read = base::readRegularFile(path, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return std::nullopt;
    }
    // The signature, then the IHDR chunk: its width and height as big-endian 32-bit numbers.
    const std::string& bytes = std::get<std::string>(read);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool isPng = bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0;
    for (std::size_t i = 0; isPng && i < 8; ++i) isPng = byteAt(i) == kSignature[i];
    if (!isPng) {
        log::error("render: cannot load picture " + path + ": not a PNG file");
        return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{byteAt(at)} << 24) | (std::uint32_t{byteAt(at + 1)} << 16) |
               (std::uint32_t{byteAt(at + 2)} << 8) | std::uint32_t{byteAt(at + 3)};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        log::error("render: cannot load picture " + path + ": it is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels, not 1 to " + std::to_string(kMaxPictureSide) + " on a side");
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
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

std::optional<Image> loadPicture(const std::string& path) {
    base::FileBytes read = base::readRegularFile(path, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return std::nullopt;
    }
    return decodePng(std::get<std::string>(read), path);
}

}  // namespace engine::render
