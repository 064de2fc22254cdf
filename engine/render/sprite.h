#pragma once
// A picture that can be drawn: a bitmap (PNG) or vector art (SVG, rasterised at the size it is
// drawn). Holds pixels only; each renderer makes its own textures from them when first drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/lru_cache.h"

namespace engine::render {

class VectorArt;

class Sprite {
public:
    // ".svg" files are vector art; anything else is read as a bitmap. A missing or corrupt file
    // logs one error line and answers none.
    static std::shared_ptr<Sprite> fromFile(const std::string& path);
    // A bitmap made in memory (video frames, generated art); name shows in log lines.
    static std::shared_ptr<Sprite> fromImage(std::string name, Image pixels);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& path() const { return path_; }
    // Unique for the life of the process; renderers key their textures by it.
    std::uint64_t id() const { return id_; }
    bool isVector() const { return art_ != nullptr; }
    // A bitmap's pixel size, or the vector art's own size.
    PixelSize size() const { return size_; }

    // The pixels to draw at drawnSize: a bitmap's own pixels whatever the size; vector art
    // rasterised at drawnSize (clamped to 1..4096 a side), the last few sizes kept.
    std::shared_ptr<const Image> pixelsFor(PixelSize drawnSize) const;

    // Replaces a bitmap's pixels; renderers upload them on the next draw. Vector art ignores it.
    void setPixels(Image pixels);

private:
    Sprite(std::string path, std::shared_ptr<const Image> bitmap, std::unique_ptr<VectorArt> art);

    static PixelSize rasterSize(PixelSize drawnSize);

    std::string path_;
    std::uint64_t id_;
    PixelSize size_;
    std::shared_ptr<const Image> bitmap_;
    std::unique_ptr<VectorArt> art_;
    mutable LruCache<std::uint64_t, std::shared_ptr<const Image>> rasters_{8};
};

}  // namespace engine::render
