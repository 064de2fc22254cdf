#pragma once
// A picture of red, green, blue in 0..1 (rows top to bottom) that the animation paints into.
#include <cstddef>
#include <vector>

namespace logo_video {

struct Rgb {
    float r = 1, g = 1, b = 1;
};

inline Rgb mix(Rgb from, Rgb to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount};
}

class RgbCanvas {
public:
    RgbCanvas(int width, int height)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
    void fill(Rgb colour) { pixels_.assign(pixels_.size(), colour); }
    // Lays `colour` over the pixel; coverage 0..1 is the anti-aliased share of the pixel inside the shape.
    void blend(int x, int y, Rgb colour, float coverage) {
        Rgb& pixel = pixels_[index(x, y)];
        pixel = mix(pixel, colour, coverage);
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace logo_video
