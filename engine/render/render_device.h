#pragma once
// What the renderer asks of a graphics back-end: textures, textured quads and fans with a colour
// multiply, filled rectangles, one scissor rectangle and reading the frame back. Caches, clip nesting,
// text and sprite layout stay in the renderer, so every back-end draws the same frame from the same
// calls. Coordinates are output pixels, y down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace engine::render {

enum class TextureFilter { Nearest, Linear };

// Whole pixels: a texture's part, or the scissor rectangle.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A texture of the device that made it; destroyed with this object, which goes before its device.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    virtual PixelSize size() const = 0;
};

struct QuadDraw {
    std::optional<PixelRect> source;  // texture pixels; none: the whole texture
    Rect destination;
    Rotation rotation;
    bool flipHorizontal = false;
    bool flipVertical = false;
    core::Colour colour{1, 1, 1, 1};  // multiplies the texture's colour and alpha
};

struct FanVertex {
    core::Vec2 position;
    core::Vec2 texture;  // 0..1 of the texture
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual bool isWindow() const = 0;
    // Drawable pixels; on a high-DPI screen more than windowSize().
    virtual PixelSize outputSize() const = 0;
    // The window in screen points; the surface size offscreen.
    virtual PixelSize windowSize() const = 0;

    // From RGBA pixels, blended by alpha when drawn. None, with one error line, when it cannot be made.
    virtual std::unique_ptr<DeviceTexture> createTexture(const Image& pixels, TextureFilter filter) = 0;
    // Writes a texture's RGBA pixels, rows `pitch` bytes apart; false (logged by the writer) when it
    // cannot, and then there is no texture.
    using PixelWriter = std::function<bool(std::uint8_t* rgba, int pitch)>;
    // A texture of `size` whose pixels write puts in place: where the device keeps textures in memory
    // it hands over the texture's own, so a large picture is never held twice. Here, through an Image.
    virtual std::unique_ptr<DeviceTexture> createWrittenTexture(PixelSize size, TextureFilter filter,
                                                                const PixelWriter& write) {
        Image pixels(size.width, size.height);
        if (!write(pixels.data(), size.width * 4)) return nullptr;
        return createTexture(pixels, filter);
    }
    // New pixels of the texture's own size; false with one error line.
    virtual bool updateTexture(DeviceTexture& texture, const Image& pixels) = 0;

    virtual void clear(core::Colour colour) = 0;
    // Blended by the colour's alpha.
    virtual void fillRect(const Rect& rect, core::Colour colour) = 0;
    virtual void drawQuad(DeviceTexture& texture, const QuadDraw& quad) = 0;
    // Triangles (0, i, i + 1) of the fan, the texture multiplied by colour.
    virtual void drawFan(DeviceTexture& texture, std::span<const FanVertex> fan, core::Colour colour) = 0;
    // Draws outside rect leave the frame alone; none: the whole output is drawn on.
    virtual void setScissor(const std::optional<PixelRect>& rect) = 0;

    // The frame drawn so far, RGBA of outputSize(), alpha as the device holds it; false with one error
    // line.
    virtual bool readPixels(Image& frame) = 0;
    // Shows the frame (a window) or finishes drawing it (offscreen).
    virtual void present() = 0;
};

// Made by the back-end this build draws with. A resizable, high-DPI aware window; without a display
// one error line and none.
std::unique_ptr<RenderDevice> openWindowDevice(const std::string& title, int width, int height,
                                               bool softwareRenderer, bool vsync);
// Drawing into memory, without a display; the size is positive. None with one error line.
std::unique_ptr<RenderDevice> openOffscreenDevice(int width, int height);

}  // namespace engine::render
