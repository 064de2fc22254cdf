#pragma once
// An SVG document, rasterised at any size. Authors of SVG art: keep gradient coordinates as
// percentages, so gradients follow the shape at every size.
#include <memory>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace art {

using engine::render::Image;
using engine::render::PixelSize;

class VectorArt {
public:
    // Logs one error line and answers none for a missing or unreadable document.
    static std::unique_ptr<VectorArt> open(const std::string& path);
    ~VectorArt();
    VectorArt(const VectorArt&) = delete;
    VectorArt& operator=(const VectorArt&) = delete;

    // The document's own width and height in pixels, rounded.
    PixelSize naturalSize() const { return naturalSize_; }
    // The whole document stretched to exactly size (each side at least 1 pixel).
    Image rasterise(PixelSize size) const;

private:
    struct Document;
    VectorArt(std::string path, std::unique_ptr<Document> document, double width, double height);

    std::string path_;
    std::unique_ptr<Document> document_;
    double width_ = 0, height_ = 0;
    PixelSize naturalSize_;
};

}  // namespace art
