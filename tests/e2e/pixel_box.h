#pragma once
// Pixel checks on window captures: a rectangle of whole output pixels and counts of the pixels in it
// that match a colour or differ between two captures, each within a tolerance per channel, so the
// checks hold under anti-aliasing and the small rounding differences between renderers.
#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "engine/render/image.h"

namespace window_test {

struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive

    int width() const { return std::max(0, right - left); }
    int height() const { return std::max(0, bottom - top); }
    int area() const { return width() * height(); }
    bool empty() const { return area() == 0; }
    // Pulled in by `pixels` on every side, away from anti-aliased edges and rounding.
    PixelBox shrunk(int pixels) const {
        return {left + pixels, top + pixels, right - pixels, bottom - pixels};
    }
    PixelBox clippedTo(const engine::render::Image& image) const {
        return {std::max(left, 0), std::max(top, 0), std::min(right, image.width()),
                std::min(bottom, image.height())};
    }
    bool inside(const engine::render::Image& image) const {
        return left >= 0 && top >= 0 && right <= image.width() && bottom <= image.height() && !empty();
    }
    friend std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
        return out << "[" << box.left << "," << box.top << " .. " << box.right << "," << box.bottom << ")";
    }
};

inline bool near(engine::render::Pixel a, engine::render::Pixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

template <class Test>
int countPixels(const engine::render::Image& image, const PixelBox& box, Test test) {
    const PixelBox in = box.clippedTo(image);
    int count = 0;
    for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x)
            if (test(x, y)) ++count;
    return count;
}

inline int countNear(const engine::render::Image& image, const PixelBox& box, engine::render::Pixel colour,
                     int tolerance) {
    return countPixels(image, box, [&](int x, int y) { return near(image.at(x, y), colour, tolerance); });
}

// Pixels of the box that differ by more than the tolerance in some channel.
inline int countDiffering(const engine::render::Image& a, const engine::render::Image& b, const PixelBox& box,
                          int tolerance) {
    return countPixels(a, box, [&](int x, int y) { return !near(a.at(x, y), b.at(x, y), tolerance); });
}

}  // namespace window_test
