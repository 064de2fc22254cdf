/*
 * Serves a picture either from files at several scales, read on request, or from one bitmap in
 * memory. Creating a sprite from a file takes only the sizes; the pixels come later, from the
 * scale that suits the size drawn. Once there is a bitmap it takes precedence over the files. A
 * failed read is remembered and stops further reads.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/log/log.h"
#include "engine/render/picture_file.h"

namespace engine::render {
namespace {

// Starts at 1 and is atomic, so sprites made on different threads still get different ids.
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The other scales of NAME.png: NAME@0.5x.png, NAME@2x.png and NAME@3x.png, each only when it is there.
std::vector<std::string> otherScales(const std::string& path) {
    const std::filesystem::path file(path);
    if (file.extension() != ".png") return {};
    std::vector<std::string> found;
    for (const char* suffix : {"@0.5x", "@2x", "@3x"}) {
        std::filesystem::path other = file;
        other.replace_filename(file.stem().string() + suffix + ".png");
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code error;
        if (std::filesystem::is_regular_file(other, error)) found.push_back(other.string());
    }
    return found;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::fromFile(const std::string& path) {
    const std::optional<PixelSize> own = pictureSize(path);
    if (!own) return nullptr;
    std::vector<Level> levels{{*own, path}};
    for (const std::string& other : otherScales(path))
        if (const std::optional<PixelSize> size = pictureSize(other)) levels.push_back({*size, other});
    // Narrowest first, because levelFor() takes the first level that is large enough.
    std::sort(levels.begin(), levels.end(),
              [](const Level& a, const Level& b) { return a.size.width < b.size.width; });
    auto sprite = std::shared_ptr<Sprite>(new Sprite(path, std::move(levels), nullptr));
    // The sprite's size is that of the plain file, whichever scale is drawn later.
    sprite->size_ = *own;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromImage(std::string name, Image pixels) {
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), {}, std::make_shared<const Image>(std::move(pixels))));
}

Sprite::Sprite(std::string path, std::vector<Level> levels, std::shared_ptr<const Image> bitmap)
    : path_(std::move(path)), id_(nextId()), levels_(std::move(levels)), bitmap_(std::move(bitmap)) {
    if (bitmap_) size_ = {bitmap_->width(), bitmap_->height()};
}

Sprite::~Sprite() = default;

// With widths 50, 100 and 200, drawing 110 wide takes 100 (800 >= 770), but 120 takes 200 (800 <
// 840). Beyond the largest, the last level is stretched. Callers check bitmap_ first, as levels_
// is empty then.
const Sprite::Level& Sprite::levelFor(PixelSize drawnSize) const {
    // Stretching by an eighth does not show; the next scale up would cost up to twice the memory.
    for (const Level& level : levels_)
        if (level.size.width * 8 >= drawnSize.width * 7 && level.size.height * 8 >= drawnSize.height * 7)
            return level;
    return levels_.back();
}

PixelSize Sprite::rasterFor(PixelSize drawnSize) const {
    if (bitmap_) return {bitmap_->width(), bitmap_->height()};
    return levelFor(drawnSize).size;
}

// A bitmap is shared, but pixels from a file are read anew on each call and not kept here.
std::shared_ptr<const Image> Sprite::pixelsFor(PixelSize drawnSize) const {
    if (bitmap_) return bitmap_;
    if (readFailed_) return nullptr;
    // loadPicture logs why; a file that went bad after the start is reported once, not every frame.
    std::optional<Image> pixels = loadPicture(levelFor(drawnSize).file);
    if (!pixels) {
        readFailed_ = true;
        return nullptr;
    }
    return std::make_shared<const Image>(std::move(*pixels));
}

// The buffer needs room for rasterFor(drawnSize) at the given pitch. False for a bitmap is no
// failure: pixelsFor() has those pixels.
bool Sprite::readPixelsInto(PixelSize drawnSize, std::uint8_t* rgba, int pitch) const {
    if (bitmap_ || readFailed_) return false;
    const Level& level = levelFor(drawnSize);
    if (!loadPictureInto(level.file, level.size, rgba, pitch)) {
        readFailed_ = true;
        return false;
    }
    return true;
}

void Sprite::setPixels(Image pixels) {
    // Taken before the move below empties the image.
    size_ = {pixels.width(), pixels.height()};
    bitmap_ = std::make_shared<const Image>(std::move(pixels));
    levels_.clear();
    ++version_;
}

}  // namespace engine::render
