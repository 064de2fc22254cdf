#pragma once
// A picture of 8-bit red, green, blue, alpha bytes in that order, rows top to bottom with no padding:
// what the renderer uploads as a texture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::video {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    const std::uint8_t* pixelAt(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
};

}  // namespace engine::video
