#pragma once
// The opening logo: the word RAVO in pale grey; a ball drops in, hops across the letters and colours
// each one from the point where it lands, then bounces to rest on the O. Drawn from distance functions
// of simple strokes, so it needs no font and looks the same at any size. Square, with everything kept
// clear of the edges, so that a player fitting it inside any screen on white shows all of it and no seam.
#include "rgb_canvas.h"

namespace logo_video {

// One pixel a canvas unit at the game's reference width of 750, so a phone shows it unscaled.
constexpr int kLogoWidth = 750;
constexpr int kLogoHeight = 750;
constexpr int kLogoFramesPerSecond = 30;
constexpr int kLogoFrameCount = 60;

// Paints the animation at `seconds` onto a canvas of kLogoWidth x kLogoHeight.
void drawLogoFrame(double seconds, RgbCanvas& canvas);

}  // namespace logo_video
