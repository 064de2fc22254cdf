#pragma once
// Y'CbCr to RGBA conversion with the BT.601 matrix and studio range (Y' 16..235, Cb/Cr 16..240), the
// colour space Theora streams are coded in. Written here rather than taken from a codec so the decoder
// needs nothing beyond libtheora.
#include <cstdint>

#include "engine/video/rgba_image.h"

namespace engine::video {

// How the two chroma planes are sampled relative to the luma plane.
enum class ChromaSampling {
    Half420,  // half width, half height
    Half422,  // half width, full height
    Full444,  // full width, full height
};

struct PlaneView {
    const std::uint8_t* data = nullptr;
    int stride = 0;  // bytes from one row to the next
};

// A picture region inside a decoded frame; the offset and size count luma samples.
struct YCbCrPicture {
    PlaneView luma;
    PlaneView blueDifference;  // Cb
    PlaneView redDifference;   // Cr
    ChromaSampling sampling = ChromaSampling::Half420;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Resizes `out` to the picture's size and fills it; alpha is always opaque.
void convertToRgba(const YCbCrPicture& picture, RgbaImage& out);

}  // namespace engine::video
