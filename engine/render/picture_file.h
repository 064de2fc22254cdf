#pragma once
// Reading picture files into Images and writing Images as PNG files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace engine::render {

// Larger pictures are refused before their pixels are allocated (8192 x 8192 RGBA is 256 MiB).
inline constexpr unsigned kMaxPictureSide = 8192;

// What a PNG file keeps of a picture's channels: all four, or the colour alone (an opaque screen).
enum class PngChannels { Rgba, Rgb };

// Writes atomically: a temporary file next to path, flushed to disk, then renamed over path, so a
// reader never sees half a picture; a link or device at path is left alone. On failure logs one
// error line and answers false.
bool savePng(const Image& image, const std::string& path, PngChannels channels = PngChannels::Rgba);

// The picture's pixels without their alpha: three bytes a pixel, the colour kept as it is.
std::vector<std::uint8_t> colourOnly(const Image& image);

// A PNG file's size, from its header alone. Logs one error line and answers none for a missing or
// corrupt file.
std::optional<PixelSize> pictureSize(const std::string& path);

// A PNG file, converted to RGBA. Logs one error line and answers none for a missing, corrupt or
// oversized file, or anything that is not a regular file.
std::optional<Image> loadPicture(const std::string& path);
// The same for PNG bytes in memory; `name` is what the error line calls them.
std::optional<Image> decodePng(std::string_view bytes, const std::string& name);

// A PNG file of the given size decoded straight into RGBA rows `pitch` bytes apart at rgba, where the
// caller wants the pixels to end up. Logs one error line and answers false as loadPicture does, and
// when the file's size is not `size` (the memory holds only that much).
bool loadPictureInto(const std::string& path, PixelSize size, std::uint8_t* rgba, int pitch);
bool decodePngInto(std::string_view bytes, const std::string& name, PixelSize size, std::uint8_t* rgba,
                   int pitch);

}  // namespace engine::render
