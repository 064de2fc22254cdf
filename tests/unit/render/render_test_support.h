#pragma once
// Fixture paths and pixel checks shared by the render tests.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace render_test {

inline std::string fixture(const std::string& name) {
    return (std::filesystem::path(RAVO_SOURCE_DIR) / "tests" / "fixtures" / "render" / name).string();
}

// Each channel within tolerance of the expected value (alpha not compared: frames are opaque).
inline bool near(engine::render::Pixel actual, engine::render::Pixel expected, int tolerance = 2) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

struct InkBounds {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int count = 0;
};

// Pixels that differ from background within area (the whole image when area is empty).
inline InkBounds findInk(const engine::render::Image& image, engine::render::Pixel background,
                         engine::render::Rect area = {}) {
    if (area.empty()) area = {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
    InkBounds ink{image.width(), image.height(), 0, 0, 0};
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
            if (near(image.at(x, y), background, 8)) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

}  // namespace render_test
