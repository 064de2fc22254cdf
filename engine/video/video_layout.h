#pragma once
// Where a video goes on a screen of another shape. Fill covers the whole screen and crops the overflow
// (the source rectangle says which part of the picture stays); fit shows the whole picture, centred,
// with bars of the background colour. Both keep the picture's aspect.
#include "engine/core/math.h"

namespace engine::video {

enum class ScaleMode { Fill, Fit };

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

struct VideoLayout {
    PixelRect destination;  // in screen pixels
    PixelRect source;       // in picture pixels
    // The destination leaves part of the screen uncovered: clear it to the background first.
    bool letterboxed = false;
    core::Colour background{0, 0, 0, 1};
};

// A video or screen with no area gives empty rectangles.
VideoLayout layoutVideo(PixelSize video, PixelSize screen, ScaleMode mode,
                        core::Colour background = {0, 0, 0, 1});

}  // namespace engine::video
