#pragma once
// The drawing back-end: a render target on a window or on an offscreen surface, drawn by the same
// calls either way. Coordinates are output pixels, y down. Pictures and texts are turned into
// textures lazily, per renderer, and kept while their pixels live.
//
// A frame: clear(), draw calls, capture() if wanted, present().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_draw.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_style.h"

namespace engine::render {

struct RendererOptions {
    // Window only: SDL's software renderer, whose frames equal an offscreen renderer's pixel for pixel.
    bool softwareRenderer = false;
    bool vsync = true;
    std::size_t textCacheCapacity = 256;     // rendered texts kept, least recently used evicted
    std::shared_ptr<TextLayout> textLayout;  // null: one of its own with the default fonts
};

struct RenderStats {
    std::uint64_t textRenders = 0;     // texts rasterised (cache misses)
    std::uint64_t textureUploads = 0;  // picture pixels sent to a texture
    std::size_t cachedTexts = 0;
};

class Renderer {
public:
    // A resizable, high-DPI aware window. Without a display: one error line and none.
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height,
                                                  const RendererOptions& options = {});
    // Software drawing into memory; needs no display and no video subsystem.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height,
                                                     const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool isWindow() const;
    // Drawable pixels; on a high-DPI screen more than windowSize().
    PixelSize outputSize() const;
    // The window in screen points (pointer events come in these); the surface size offscreen.
    PixelSize windowSize() const;

    void clear(core::Colour colour);
    // Shows the frame (a window) and lets go of textures whose sprites are gone.
    void present();

    void fillRect(const Rect& rect, core::Colour colour, const Rotation& rotation = {});
    // thickness pixels drawn inside rect.
    void outlineRect(const Rect& rect, core::Colour colour, float thickness = 1,
                     const Rotation& rotation = {});
    void drawSprite(const Sprite& sprite, const SpriteDraw& draw);
    // Laid out by textLayout(), placed in box by the style's alignment; drawn in the style's colour.
    void drawText(std::string_view text, const TextStyle& style, const Rect& box,
                  const Rotation& rotation = {});

    // Clip rectangles nest: each push intersects with the one in force; pop restores the previous.
    void pushClip(const Rect& rect);
    void popClip();

    // After the graphics device was lost: makes every texture again when next drawn (pictures from
    // files are read from them again).
    void forgetTextures();

    // The frame drawn so far, as RGBA with opaque alpha. Call before present().
    Image capture();

    TextLayout& textLayout();
    RenderStats stats() const;

private:
    struct Target;
    explicit Renderer(std::unique_ptr<Target> target);

    std::unique_ptr<Target> target_;
};

}  // namespace engine::render
