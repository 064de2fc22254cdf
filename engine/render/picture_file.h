#pragma once
// Reading picture files into Images and writing Images as PNG files.
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine::render {

// Replaces the file's whole content atomically (storage::replaceWholeFile), so a reader never sees half
// a picture and a link planted beside it is never followed. On failure logs one error line and answers
// false.
bool savePng(const Image& image, const std::string& path);

// A PNG file, converted to RGBA. Logs one error line and answers none for a missing or corrupt file.
std::optional<Image> loadPicture(const std::string& path);

}  // namespace engine::render
