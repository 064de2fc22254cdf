#include "engine/video/ycbcr_to_rgba.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::video {
namespace {

// BT.601 studio-range coefficients in 16.16 fixed point.
constexpr int kLumaScale = 76309;    // 255 / 219
constexpr int kRedFromCr = 104597;   // 1.596
constexpr int kGreenFromCb = 25675;  // 0.392
constexpr int kGreenFromCr = 53279;  // 0.813
constexpr int kBlueFromCb = 132201;  // 2.017
constexpr int kRounding = 1 << 15;

std::uint32_t clampToByte(int fixedPoint) {
    return static_cast<std::uint32_t>(std::clamp(fixedPoint >> 16, 0, 255));
}

// One RGBA pixel as a single 32-bit store; the bytes land as R, G, B, A in memory on either byte order.
std::uint32_t packRgba(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    if constexpr (std::endian::native == std::endian::little) return r | g << 8 | b << 16 | 0xff000000u;
    return r << 24 | g << 16 | b << 8 | 0xffu;
}

// One row of pixels; `phase` is the picture's horizontal offset within its first chroma sample.
template <int ShiftX>
void convertRow(const std::uint8_t* luma, int phase, int width, const int* red, const int* green,
                const int* blue, std::uint8_t* target) {
    for (int column = 0; column < width; ++column) {
        const int sample = (phase + column) >> ShiftX;
        const int y = (luma[column] - 16) * kLumaScale;
        const std::uint32_t pixel = packRgba(clampToByte(y + red[sample]), clampToByte(y + green[sample]),
                                             clampToByte(y + blue[sample]));
        std::memcpy(target + static_cast<std::ptrdiff_t>(column) * 4, &pixel, 4);
    }
}

// The chroma shifts are template arguments so the inner loop has no per-pixel branching on the layout.
// The chroma terms of a row are worked out once per sample, then shared by the pixels that sample covers.
template <int ShiftX, int ShiftY>
void convert(const YCbCrPicture& picture, RgbaImage& out) {
    const int firstChroma = picture.x >> ShiftX;
    const int chromaCount = ((picture.x + picture.width - 1) >> ShiftX) - firstChroma + 1;
    std::vector<int> red(static_cast<std::size_t>(chromaCount));
    std::vector<int> green(static_cast<std::size_t>(chromaCount));
    std::vector<int> blue(static_cast<std::size_t>(chromaCount));
    int chromaRowDone = -1;
    std::uint8_t* target = out.pixels.data();
    for (int row = 0; row < picture.height; ++row) {
        const int lumaRow = picture.y + row;
        const int chromaRow = lumaRow >> ShiftY;
        if (chromaRow != chromaRowDone) {
            const std::uint8_t* cb = picture.blueDifference.data +
                                     static_cast<std::ptrdiff_t>(chromaRow) * picture.blueDifference.stride +
                                     firstChroma;
            const std::uint8_t* cr = picture.redDifference.data +
                                     static_cast<std::ptrdiff_t>(chromaRow) * picture.redDifference.stride +
                                     firstChroma;
            for (std::size_t i = 0; i < red.size(); ++i) {
                const int u = cb[i] - 128;
                const int v = cr[i] - 128;
                red[i] = kRedFromCr * v + kRounding;
                green[i] = kRounding - kGreenFromCb * u - kGreenFromCr * v;
                blue[i] = kBlueFromCb * u + kRounding;
            }
            chromaRowDone = chromaRow;
        }
        const std::uint8_t* luma =
            picture.luma.data + static_cast<std::ptrdiff_t>(lumaRow) * picture.luma.stride + picture.x;
        convertRow<ShiftX>(luma, picture.x & ((1 << ShiftX) - 1), picture.width, red.data(), green.data(),
                           blue.data(), target);
        target += static_cast<std::ptrdiff_t>(picture.width) * 4;
    }
}

}  // namespace

void convertToRgba(const YCbCrPicture& picture, RgbaImage& out) {
    out.width = picture.width;
    out.height = picture.height;
    out.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    switch (picture.sampling) {
        case ChromaSampling::Half420:
            convert<1, 1>(picture, out);
            break;
        case ChromaSampling::Half422:
            convert<1, 0>(picture, out);
            break;
        case ChromaSampling::Full444:
            convert<0, 0>(picture, out);
            break;
    }
}

}  // namespace engine::video
