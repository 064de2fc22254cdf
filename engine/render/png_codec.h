#pragma once
// PNG bytes to pixels and back, by the back-end of the build: libpng on the desktop, stb_image in
// the browser. Decoding is decodePng (picture_file.h); files and their errors stay in picture_file.
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine::render {

// The image as PNG bytes (RGBA, 8 bits a channel); none, with why it failed, when it cannot be encoded.
std::optional<std::string> encodePng(const Image& image, std::string& why);

}  // namespace engine::render
