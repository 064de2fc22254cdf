#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/render/picture_file.h"
#include "engine/render/vector_art.h"

namespace engine::render {
namespace {

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::fromFile(const std::string& path) {
    if (endsWithSvg(path)) {
        auto art = VectorArt::open(path);
        if (!art) return nullptr;
        return std::shared_ptr<Sprite>(new Sprite(path, nullptr, std::move(art)));
    }
    auto image = loadPicture(path);
    if (!image) return nullptr;
    return std::shared_ptr<Sprite>(
        new Sprite(path, std::make_shared<const Image>(std::move(*image)), nullptr));
}

std::shared_ptr<Sprite> Sprite::fromImage(std::string name, Image pixels) {
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), std::make_shared<const Image>(std::move(pixels)), nullptr));
}

Sprite::Sprite(std::string path, std::shared_ptr<const Image> bitmap, std::unique_ptr<VectorArt> art)
    : path_(std::move(path)), id_(nextId()), bitmap_(std::move(bitmap)), art_(std::move(art)) {
    size_ = art_ ? art_->naturalSize() : PixelSize{bitmap_->width(), bitmap_->height()};
}

Sprite::~Sprite() = default;

PixelSize Sprite::rasterSize(PixelSize drawnSize) {
    constexpr int largest = 4096;
    return {std::clamp(drawnSize.width, 1, largest), std::clamp(drawnSize.height, 1, largest)};
}

std::shared_ptr<const Image> Sprite::pixelsFor(PixelSize drawnSize) const {
    if (!art_) return bitmap_;
    const PixelSize size = rasterSize(drawnSize);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(size.width) << 32) | static_cast<std::uint32_t>(size.height);
    if (auto* cached = rasters_.find(key)) return *cached;
    return rasters_.put(key, std::make_shared<const Image>(art_->rasterise(size)));
}

void Sprite::setPixels(Image pixels) {
    if (art_) return;
    size_ = {pixels.width(), pixels.height()};
    bitmap_ = std::make_shared<const Image>(std::move(pixels));
}

}  // namespace engine::render
