/*
 * Loads an SVG through librsvg and draws it through cairo into straight RGBA pixels. open reads
 * the bytes, parses them and settles the document's size, so a VectorArt is built only around a
 * parsed handle and a usable size, which rasterise divides by. rasterise changes no member, so one
 * document can be drawn at several sizes in turn. A failed load is logged and gives null, while a
 * failed draw is logged and still gives an image.
 */
#include "tools/rasterise-art/vector_art.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace art {

namespace log = engine::log;

// Owns one reference to the librsvg handle, so the early return in open after a successful parse
// releases it too.
struct VectorArt::Document {
    RsvgHandle* handle = nullptr;
    ~Document() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

// glib messages may span lines; a log entry must not.
std::string oneLine(const GError* error, const char* otherwise) {
    std::string text = error ? error->message : otherwise;
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Documents that give no width and height (or only percentages) are sized by their view box.
bool documentSize(RsvgHandle* handle, double& width, double& height) {
    // The tests for zero send a document declared 0 wide on to its view box, because rasterise
    // divides by these values.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
        return true;
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) return false;
    width = viewBox.width;
    height = viewBox.height;
    return true;
}

}  // namespace

std::unique_ptr<VectorArt> VectorArt::open(const std::string& path) {
    // Read as every outside file is (a regular file, never waited on, capped); parsed from memory with
    // the file as its base, as reading it by name would.
    constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    engine::base::FileBytes read = engine::base::readRegularFile(path, kMaxFileBytes);
    // This return must come first: std::get below would throw if the variant held the problem.
    if (auto* problem = std::get_if<engine::base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return nullptr;
    }
    const std::string& bytes = std::get<std::string>(read);
    GError* error = nullptr;
    auto document = std::make_unique<Document>();
    // The stream borrows the bytes without copying them, and the null destroy function leaves them
    // owned by read, which must outlive the stream.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
    GFile* baseFile = g_file_new_for_path(path.c_str());
    document->handle =
        rsvg_handle_new_from_stream_sync(stream, baseFile, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(baseFile);
    g_object_unref(stream);
    if (!document->handle) {
        log::error("render: cannot load picture " + path + ": " + oneLine(error, "unreadable SVG"));
        if (error) g_error_free(error);
        return nullptr;
    }
    double width = 0, height = 0;
    if (!documentSize(document->handle, width, height)) {
        log::error("render: cannot load picture " + path + ": the SVG has no size or view box");
        return nullptr;
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<VectorArt>(new VectorArt(path, std::move(document), width, height));
}

// The exact size is kept beside the rounded one: a 10.4 by 0.3 document has the natural size 10 by
// 1, yet is scaled from 10.4 and 0.3.
VectorArt::VectorArt(std::string path, std::unique_ptr<Document> document, double width, double height)
    : path_(std::move(path)),
      document_(std::move(document)),
      width_(width),
      height_(height),
      naturalSize_{std::max(1, static_cast<int>(std::lround(width))),
                   std::max(1, static_cast<int>(std::lround(height)))} {}

// Defined here because destroying document_ needs the complete Document type, which the header
// only declares.
VectorArt::~VectorArt() = default;

Image VectorArt::rasterise(PixelSize size) const {
    const int width = std::max(1, size.width), height = std::max(1, size.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Each axis has its own scale, so proportions may change: 100 x 50 drawn at 200 x 50 is scaled
    // by 2 and 1. The viewport stays in document units.
    cairo_scale(cr, width / width_, height / height_);
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(document_->handle, cr, &viewport, &error)) {
        log::error("render: cannot draw " + path_ + ": " + oneLine(error, "unknown error"));
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB words; images hold straight RGBA bytes. Art is
    // mostly opaque, where unpremultiplying changes nothing: those pixels skip the divisions.
    Image image(width, height);
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so each is found by stride, while out runs on through packed pixels.
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* out = image.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rows + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, out += 4) {
            std::uint32_t word;
            std::memcpy(&word, row + x * 4, 4);
            const unsigned a = word >> 24;
            // The pixel stays as the Image constructor left it, and the division by alpha below
            // never meets zero.
            if (a == 0) continue;
            const unsigned r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
            if (a == 255) {
                out[0] = static_cast<std::uint8_t>(r);
                out[1] = static_cast<std::uint8_t>(g);
                out[2] = static_cast<std::uint8_t>(b);
            } else {
                // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. The cap holds a channel larger than its alpha at 255.
                const auto unpremultiply = [a](unsigned c) {
                    return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
                };
                out[0] = unpremultiply(r);
                out[1] = unpremultiply(g);
                out[2] = unpremultiply(b);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    // rows points into the surface's memory, so the surface must last until the copy is done.
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace art
