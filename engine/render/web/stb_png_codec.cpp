// PNG in the browser through stb_image and stb_image_write: decoding stays synchronous, as the
// resource store expects (the browser's own decoder answers later), and exact, where a canvas
// round trip would premultiply and lose faint alpha.
#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/png_codec.h"

namespace engine::render {
namespace {

void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::optional<std::string> encodePng(const Image& image, std::string& why) {
    std::string encoded;
    if (!stbi_write_png_to_func(append, &encoded, image.width(), image.height(), 4, image.pixels().data(),
                                image.width() * 4)) {
        why = "the PNG encoder failed";
        return std::nullopt;
    }
    return encoded;
}

std::optional<Image> decodePng(std::string_view bytes, const std::string& name) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::error("render: cannot load picture " + name + ": the file is too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The header alone says how much memory the pixels take: refused before any of it is asked for.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxPictureSide) ||
        height > static_cast<int>(kMaxPictureSide)) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(
        pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return Image(width, height, std::move(rgba));
}

}  // namespace engine::render
