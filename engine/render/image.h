#pragma once
// An RGBA picture in memory (8 bits a channel, straight alpha, rows top to bottom, no padding):
// what capture() answers, what sprites upload as textures and what PNG files hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::render {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The colour's luminance in all three channels; alpha kept. The grey look of every widget.
core::Colour greyscaled(core::Colour colour);

class Image {
public:
    Image() = default;
    // Transparent black.
    Image(int width, int height);
    // Takes width * height * 4 bytes; a buffer of another length gives an empty image.
    Image(int width, int height, std::vector<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint8_t* data() { return pixels_.data(); }

    // Out-of-range coordinates read as transparent black and write nothing.
    Pixel at(int x, int y) const;
    void set(int x, int y, Pixel p);
    void fill(Pixel p);

    // Half the width and height (rounded down, at least 1), each pixel the mean of a 2x2 block.
    Image scaledHalf() const;
    // Each pixel's colour multiplied by tint, then replaced by its luminance; alpha kept.
    Image greyscaled(core::Colour tint) const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::render
