/*
 * Holds RGBA pixels in one packed byte vector and makes smaller or grey copies of them. The pixel
 * methods turn a position into a byte index with offset(), which does not check its input, so at()
 * and set() test the range first. Each constructor leaves the vector at width * height * 4 bytes,
 * and the loops rely on that when they step four bytes at a time. scaledHalf() and greyscaled()
 * build a new image and leave the source as it was.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

// The members start at zero and empty, so the early return below leaves a valid empty image
// instead of one whose size disagrees with its bytes.
Image::Image(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

Pixel Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = pixels_.data() + offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* q = pixels_.data() + offset(x, y);
    q[0] = p.r;
    q[1] = p.g;
    q[2] = p.b;
    q[3] = p.a;
}

void Image::fill(Pixel p) {
    const std::uint8_t bytes[4] = {p.r, p.g, p.b, p.a};
    std::uint8_t* out = pixels_.data();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(out + i, bytes, 4);
}

Image Image::scaledHalf() const {
    if (empty()) return {};
    // An odd last column or row is dropped: a source 5 wide gives 2 columns, read from source
    // columns 0 to 3.
    Image half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    for (int y = 0; y < half.height_; ++y) {
        for (int x = 0; x < half.width_; ++x) {
            // A one-pixel-wide source has no second column (or row) to average with.
            const int x0 = std::min(2 * x, width_ - 1), x1 = std::min(2 * x + 1, width_ - 1);
            const int y0 = std::min(2 * y, height_ - 1), y1 = std::min(2 * y + 1, height_ - 1);
            const std::uint8_t* s[4] = {pixels_.data() + offset(x0, y0), pixels_.data() + offset(x1, y0),
                                        pixels_.data() + offset(x0, y1), pixels_.data() + offset(x1, y1)};
            std::uint8_t* d = half.pixels_.data() + half.offset(x, y);
            // The sum is made in int, where four bytes cannot overflow, and the + 2 rounds to the
            // nearest value: 1, 1, 0 and 0 give (2 + 2) / 4 = 1, not 0.
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<std::uint8_t>((s[0][c] + s[1][c] + s[2][c] + s[3][c] + 2) / 4);
        }
    }
    return half;
}

core::Colour greyscaled(core::Colour colour) {
    const float luminance = std::clamp(0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b, 0.0f, 1.0f);
    return {luminance, luminance, luminance, colour.a};
}

Image Image::greyscaled(core::Colour tint) const {
    Image grey = *this;
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f),
                tb = std::clamp(tint.b, 0.0f, 1.0f);
    for (std::size_t i = 0; i < grey.pixels_.size(); i += 4) {
        // Rec. 601 luma weights, the usual choice for a "disabled" look (as greyscaled(Colour) uses).
        const float luminance = 0.299f * tr * grey.pixels_[i] + 0.587f * tg * grey.pixels_[i + 1] +
                                0.114f * tb * grey.pixels_[i + 2];
        // Rounding instead of truncating keeps full white under a white tint at 255, even if the
        // weighted float sum lands slightly below it.
        const auto v = static_cast<std::uint8_t>(std::clamp(std::lround(luminance), 0L, 255L));
        grey.pixels_[i] = grey.pixels_[i + 1] = grey.pixels_[i + 2] = v;
    }
    return grey;
}

}  // namespace engine::render
