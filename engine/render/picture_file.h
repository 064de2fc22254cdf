#pragma once
// Reading picture files into Images and writing Images as PNG files.
#include <optional>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace engine::render {

// Writes atomically: a temporary file next to path, flushed to disk, then renamed over path, so a
// reader never sees half a picture. On failure logs one error line and answers false.
bool savePng(const Image& image, const std::string& path);

// A PNG file's size, from its header alone. Logs one error line and answers none for a missing or
// corrupt file.
std::optional<PixelSize> pictureSize(const std::string& path);

// A PNG file, converted to RGBA. Logs one error line and answers none for a missing or corrupt file.
std::optional<Image> loadPicture(const std::string& path);

}  // namespace engine::render
