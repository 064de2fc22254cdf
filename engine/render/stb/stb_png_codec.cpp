// PNG files on stb_image and stb_image_write, where libpng is not there (the WebAssembly build).
#include <cstdint>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"
#include "engine/render/picture_file.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::render {

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        log::error("render: cannot save an empty picture to " + path);
        return false;
    }
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &encoded, image.width(), image.height(), 4, image.pixels().data(),
                               image.width() * 4) == 0) {
        log::error("render: cannot save " + path + ": the picture cannot be encoded");
        return false;
    }
    const std::string problem = base::replaceFile(path, encoded);
    if (!problem.empty()) {
        log::error("render: cannot save " + path + ": " + problem);
        return false;
    }
    return true;
}

std::optional<Image> decodePng(std::string_view bytes, const std::string& name) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // The header alone says how much memory the pixels take: refused before any of it is asked for.
    if (static_cast<unsigned>(width) > kMaxPictureSide || static_cast<unsigned>(height) > kMaxPictureSide) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        return std::nullopt;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return Image(width, height, std::move(pixels));
}

}  // namespace engine::render
