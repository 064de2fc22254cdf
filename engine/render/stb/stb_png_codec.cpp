// PNG files on stb_image and stb_image_write, where libpng is not there (the WebAssembly build).
#include <cstdint>
#include <cstring>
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

// Encodes the whole picture in memory first and only then hands it to replaceFile, so a failed
// encoding leaves a file already at path untouched.
bool savePng(const Image& image, const std::string& path, PngChannels channels) {
    if (image.empty()) {
        log::error("render: cannot save an empty picture to " + path);
        return false;
    }
    std::string encoded;
    // A lambda without captures, because stb_image_write takes a plain function pointer; the
    // string arrives through context. Appending keeps the result right however many chunks the
    // encoder delivers.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    const int components = channels == PngChannels::Rgb ? 3 : 4;
    // Kept in a named variable because pixels points into it until the encoder returns. It stays
    // empty when the alpha channel is saved too.
    const std::vector<std::uint8_t> rgb =
        channels == PngChannels::Rgb ? colourOnly(image) : std::vector<std::uint8_t>{};
    const std::uint8_t* pixels = channels == PngChannels::Rgb ? rgb.data() : image.pixels().data();
    if (stbi_write_png_to_func(append, &encoded, image.width(), image.height(), components, pixels,
                               image.width() * components) == 0) {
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

namespace {

// The IHDR chunk's width and height, big-endian, right after the signature; zero when not there.
std::uint32_t headerNumber(std::string_view bytes, std::size_t at) {
    // Zero passes the size limit in decodePng, so a file too short for a header goes on to
    // stb_image, which reports what is wrong with it.
    if (bytes.size() < at + 4) return 0;
    std::uint32_t n = 0;
    // The first byte ends up highest: 0, 0, 1, 44 gives 1 * 256 + 44 = 300.
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

}  // namespace

std::optional<Image> decodePng(std::string_view bytes, const std::string& name) {
    // The header alone says how much memory the pixels take: refused before any of it is asked for
    // (and before stb_image, which calls a picture past its own limit of no known type).
    const std::uint32_t headerWidth = headerNumber(bytes, 16), headerHeight = headerNumber(bytes, 20);
    if (headerWidth > kMaxPictureSide || headerHeight > kMaxPictureSide) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(headerWidth) + "x" +
                   std::to_string(headerHeight) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so a larger size is capped, not wrapped to a negative
    // number.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // The check above read fixed offsets; this one repeats it on the size stb_image itself parsed,
    // before the pixels are decoded.
    if (static_cast<unsigned>(width) > kMaxPictureSide || static_cast<unsigned>(height) > kMaxPictureSide) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels, more than " + std::to_string(kMaxPictureSide) +
                   " on a side");
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used afterwards.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) {
        log::error("render: cannot load picture " + name + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // Widened to size_t before multiplying, so the byte count is not computed in int. The copy
    // lets stb_image's buffer be freed here while Image owns its own.
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return Image(width, height, std::move(pixels));
}

// Decodes into a temporary Image and copies it out, so rgba is written only once decoding and the
// size check have both succeeded.
bool decodePngInto(std::string_view bytes, const std::string& name, PixelSize size, std::uint8_t* rgba,
                   int pitch) {
    const std::optional<Image> decoded = decodePng(bytes, name);
    if (!decoded) return false;
    // The caller's buffer was laid out for size, and a file changed on disk since then could have
    // other dimensions.
    if (decoded->width() != size.width || decoded->height() != size.height) {
        log::error("render: cannot load picture " + name + ": it is " + std::to_string(decoded->width()) +
                   "x" + std::to_string(decoded->height()) + " pixels now, not " +
                   std::to_string(size.width) + "x" + std::to_string(size.height));
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    // Copied row by row because pitch may exceed the row's bytes: 3 pixels with a pitch of 16 fill
    // 12 bytes and leave 4 alone.
    for (int y = 0; y < size.height; ++y)
        std::memcpy(rgba + static_cast<std::size_t>(y) * pitch, decoded->pixels().data() + y * row, row);
    return true;
}

}  // namespace engine::render
