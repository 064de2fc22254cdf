#pragma once
// A picture that can be drawn: a bitmap, or art rasterised ahead of time at several scales — NAME.png
// at the art's own size with NAME@0.5x.png, NAME@2x.png and NAME@3x.png beside it — of which the
// smallest that (nearly) covers the drawn size is drawn. Each renderer makes its own textures when first
// drawn. The pixels of pictures from files are read from the file when a renderer needs them and not kept:
// the texture is the only copy, and the file is read again if the renderer loses its textures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace engine::render {

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // A PNG file, with its other scales when they lie beside it. A missing or corrupt file logs one
    // error line and answers none.
    static std::shared_ptr<Sprite> fromFile(const std::string& path);
    // A bitmap made in memory (video frames, generated art); name shows in log lines.
    static std::shared_ptr<Sprite> fromImage(std::string name, Image pixels);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& path() const { return path_; }
    // Unique for the life of the process; renderers key their textures by it.
    std::uint64_t id() const { return id_; }
    // Art at several scales, drawn from the one that fits the size it is drawn at.
    bool isVector() const { return levels_.size() > 1; }
    // The picture's own size (the art at scale 1).
    PixelSize size() const { return size_; }

    // The size of the pixels pixelsFor(drawnSize) gives: a bitmap's own size whatever the drawn size;
    // for art, the smallest scale at least 7/8 of drawnSize each way, else the largest.
    PixelSize rasterFor(PixelSize drawnSize) const;
    // The pixels of rasterFor(drawnSize). For a file, read now; none (with one error line) when the
    // file cannot be read any more.
    std::shared_ptr<const Image> pixelsFor(PixelSize drawnSize) const;
    // Whether the pixels are made in memory (and so always at hand) rather than read from a file.
    bool inMemory() const { return bitmap_ != nullptr; }
    // A file's pixels of rasterFor(drawnSize) read straight into RGBA rows `pitch` bytes apart; false
    // (with one error line) when the file cannot be read any more or for pixels in memory.
    bool readPixelsInto(PixelSize drawnSize, std::uint8_t* rgba, int pitch) const;
    // Counts setPixels calls: a texture made from an older count is out of date.
    std::uint64_t version() const { return version_; }

    // Replaces the pixels with pixels made in memory; renderers upload them on the next draw.
    void setPixels(Image pixels);

private:
    struct Level {
        PixelSize size;
        std::string file;
    };
    Sprite(std::string path, std::vector<Level> levels, std::shared_ptr<const Image> bitmap);

    const Level& levelFor(PixelSize drawnSize) const;

    std::string path_;
    std::uint64_t id_;
    PixelSize size_;
    std::vector<Level> levels_;            // from files, smallest first; empty for pixels in memory
    std::shared_ptr<const Image> bitmap_;  // pixels made in memory
    std::uint64_t version_ = 0;
    mutable bool readFailed_ = false;  // reported once
};

}  // namespace engine::render
