#pragma once
// The opening logo: the word RAVO in pale grey; a ball drops in, hops across the letters and colours
// each one from the point where it lands, then bounces to rest on the O. Drawn from distance functions
// of simple strokes, so it needs no font and looks the same at any size.
#include "rgb_canvas.h"

namespace logo_video {

constexpr int kLogoWidth = 360;
constexpr int kLogoHeight = 640;
constexpr int kLogoFramesPerSecond = 30;
constexpr int kLogoFrameCount = 60;

// Paints the animation at `seconds` onto a canvas of kLogoWidth x kLogoHeight.
void drawLogoFrame(double seconds, RgbCanvas& canvas);

}  // namespace logo_video
