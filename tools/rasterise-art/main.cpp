// Rasterises the game's SVG art into the PNGs the game draws, so that no vector rasteriser runs in
// the game. The SVGs under resources/UI stay the source: edit one, run this, commit both.
//   rasterise_art RESOURCES_DIR
// Each NAME.svg gives NAME.png at the document's own size (drawn 1:1 on the 750x1334 reference
// screen), NAME@0.5x.png at half (the default 375x667 window), and NAME@2x.png and NAME@3x.png for
// larger draws: at 1600x1200 a canvas unit is 1.39 pixels, the backdrops cover the screen at 2.1
// times their size and the scale levels grow their picture to twice its size (2.8 times). The game
// draws the smallest of them that is at least 7/8 of the drawn size. The same SVG and librsvg give
// the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>

#include "tools/rasterise-art/vector_art.h"

namespace {

struct Scale {
    double factor;
    const char* suffix;
};
constexpr Scale kScales[] = {{0.5, "@0.5x"}, {1, ""}, {2, "@2x"}, {3, "@3x"}};

int scaled(int size, double factor) {
    return std::max(1, static_cast<int>(std::lround(size * factor)));
}

// Rows filtered only by the two filters that cost the reader one addition a byte (libpng's own
// choice mostly takes Paeth, which was the largest single cost of the game's first frame).
bool writePng(const art::Image& image, const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                     static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        const auto stride = static_cast<std::size_t>(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            png_write_row(
                png, const_cast<png_bytep>(image.pixels().data() + stride * static_cast<std::size_t>(y)));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    written = std::fclose(file) == 0 && written;
    if (!written) std::fprintf(stderr, "rasterise_art: cannot write %s\n", path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: rasterise_art RESOURCES_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path art = std::filesystem::path(argv[1]) / "UI";
    std::error_code error;
    std::vector<std::filesystem::path> sources;
    for (auto it = std::filesystem::recursive_directory_iterator(art, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".svg") sources.push_back(it->path());
    if (error) {
        std::fprintf(stderr, "rasterise_art: cannot read %s: %s\n", art.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(sources.begin(), sources.end());
    int failures = 0;
    for (const auto& source : sources) {
        const auto document = art::VectorArt::open(source.string());
        if (!document) {
            ++failures;
            continue;
        }
        const art::PixelSize natural = document->naturalSize();
        for (const Scale& scale : kScales) {
            std::filesystem::path out = source;
            out.replace_filename(source.stem().string() + scale.suffix + ".png");
            const auto image = document->rasterise(
                {scaled(natural.width, scale.factor), scaled(natural.height, scale.factor)});
            if (!writePng(image, out)) ++failures;
        }
    }
    std::printf("rasterise_art: %zu pictures, %d failures\n", sources.size(), failures);
    return failures == 0 ? 0 : 1;
}
