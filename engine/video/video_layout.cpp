/*
 * Works out which part of a picture is drawn and where on the screen it lands. The two aspects are
 * compared once, and that result picks the side that stays whole in either scale mode; the other
 * side is scaled from it and centred. Nothing is kept between calls.
 */
#include "engine/video/video_layout.h"

#include <cstdint>

namespace engine::video {
namespace {

// value * numerator / denominator, rounded half up, without overflow for any int sizes.
int scaleRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    // Adding half the divisor before dividing rounds halves up for positive sizes: 5 * 1 / 2 gives
    // (10 + 2) / 4 = 3.
    return static_cast<int>((2 * product + denominator) / (2 * static_cast<std::int64_t>(denominator)));
}

}  // namespace

VideoLayout layoutVideo(PixelSize video, PixelSize screen, ScaleMode mode, core::Colour background) {
    VideoLayout layout;
    layout.background = background;
    if (video.width <= 0 || video.height <= 0 || screen.width <= 0 || screen.height <= 0) return layout;

    // Compare aspects exactly: screen.w / screen.h against video.w / video.h.
    const std::int64_t screenWide = static_cast<std::int64_t>(screen.width) * video.height;
    // Cross-multiplied in 64 bits, so no division loses precision. Equal aspects count as not
    // wider, and the branches below then give the full picture and the full screen.
    const std::int64_t videoWide = static_cast<std::int64_t>(video.width) * screen.height;
    const bool screenIsWider = screenWide > videoWide;

    if (mode == ScaleMode::Fill) {
        layout.destination = {0, 0, screen.width, screen.height};
        if (screenIsWider) {
            // Full picture width; keep the band of rows that matches the screen's shape.
            const int rows = scaleRounded(video.width, screen.height, screen.width);
            layout.source = {0, (video.height - rows) / 2, video.width, rows};
        } else {
            const int columns = scaleRounded(video.height, screen.width, screen.height);
            layout.source = {(video.width - columns) / 2, 0, columns, video.height};
        }
        return layout;
    }

    layout.source = {0, 0, video.width, video.height};
    if (screenIsWider) {
        const int width = scaleRounded(screen.height, video.width, video.height);
        // The same sizes fitted give a width of 1440 at x = 240. An odd spare pixel ends up on the
        // right, as the halving rounds down.
        layout.destination = {(screen.width - width) / 2, 0, width, screen.height};
    } else {
        const int height = scaleRounded(screen.width, video.height, video.width);
        layout.destination = {0, (screen.height - height) / 2, screen.width, height};
    }
    // Tested on the rounded size: a bar thinner than half a pixel can round away, and then there
    // is nothing to clear.
    layout.letterboxed = layout.destination.width < screen.width || layout.destination.height < screen.height;
    return layout;
}

}  // namespace engine::video
