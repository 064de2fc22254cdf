/*
 * Draws sprites, text and rectangles through a RenderDevice and keeps the textures they need
 * between frames. A draw call first gives up if it would show nothing, then finds or uploads its
 * texture in Target, then sends quads or a fan to the device. Clips form a stack whose top is
 * already cut to those below it, and the draws share a flag that says nothing is visible.
 * present() ends the frame and drops textures whose sprites are gone. A Target must pass
 * finishSetup() before a Renderer is built on it.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/lru_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_layout.h"

namespace engine::render {
namespace {

using Texture = std::unique_ptr<DeviceTexture>;

// One texture per sprite raster; greyscale copies also per tint, since grey is taken after tinting.
struct TextureKey {
    std::uint64_t sprite = 0;
    int width = 0, height = 0;
    std::uint32_t greyTint = 0;  // 0: in colour; else 1 << 24 | the tint as 8-bit RGB
    friend bool operator==(const TextureKey&, const TextureKey&) = default;
};

// Multiplying before each xor makes the order of the parts count, so a 64 x 32 raster and a 32 x
// 64 one of the same sprite do not hash alike by design.
struct TextureKeyHash {
    std::size_t operator()(const TextureKey& k) const {
        std::size_t h = std::hash<std::uint64_t>{}(k.sprite);
        for (const std::uint64_t part :
             {static_cast<std::uint64_t>(k.width), static_cast<std::uint64_t>(k.height),
              static_cast<std::uint64_t>(k.greyTint)})
            h = h * 1000003u ^ std::hash<std::uint64_t>{}(part);
        return h;
    }
};

// The weak pointer lets the cache notice a sprite's end without keeping it alive. A version that
// differs from the sprite's own means the texture is out of date.
struct PictureTexture {
    std::weak_ptr<const Sprite> sprite;  // expired once the sprite is gone, and the texture with it
    std::uint64_t version = 0;           // the sprite's version uploaded
    Texture texture;
    PixelSize size;
};

struct TextTexture {
    Texture texture;  // null when the text could not be rasterised: not retried every frame
    PixelSize size;
};

// Out-of-range values are clamped first, and halves round up: 0.5 gives 127.5 and so 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Halves go the same way on both sides of zero: 2.5 gives 3 and -0.5 gives 0, where std::lround
// would give -1. Things placed half a pixel apart therefore do not jump as they cross the origin.
float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}

// Rounds the edges and takes the size from them, so two rectangles that share an edge still share
// it afterwards: x 1.5 with width 2 becomes 2 to 4, and a neighbour starting at 3.5 starts at 4. A
// width of 0.3 at x 10 rounds to nothing and is raised to 1, so a thin piece still has a pixel to
// sample.
PixelRect toPixelRect(const Rect& r) {
    const int left = static_cast<int>(roundHalfUp(r.x)), top = static_cast<int>(roundHalfUp(r.y));
    return {left, top, std::max(1, static_cast<int>(roundHalfUp(r.right())) - left),
            std::max(1, static_cast<int>(roundHalfUp(r.bottom())) - top)};
}

// Empty (all zero) when they do not overlap.
PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    // Spans 0 to 10 and 6 to 20 give left 6, right 10 and width 4. Rectangles that merely touch
    // count as not overlapping.
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width),
              bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// Holds the style fields that tell one cached raster from another. Colour and vertical alignment
// are left out because drawText() applies them when drawing, so one texture serves text in several
// colours. The text comes last, so a bar inside it cannot be mistaken for a separator.
std::string textKey(std::string_view text, const TextStyle& style) {
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + "|" +
                      (style.wrapWidth ? std::to_string(*style.wrapWidth) : "-") + "|" +
                      std::to_string(style.lineSpacing) + "|" +
                      std::to_string(static_cast<int>(style.horizontal)) + "|";
    key.append(text);
    return key;
}

// The share of the spare room that goes before the text. With a box of 100 and a text of 40,
// Centre puts 60 * 0.5 = 30 in front; a text of 120 gets -10 and sticks out equally on both sides.
float alignShare(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Centre ? 0.5f : 1.0f;
}
float alignShare(VerticalAlign a) {
    return a == VerticalAlign::Top ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

// Owns the device and what was made from it. The textures must not outlive the device, which the
// destructor ensures by clearing them itself before the members are destroyed.
struct Renderer::Target {
    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<TextLayout> text;
    std::unordered_map<TextureKey, PictureTexture, TextureKeyHash> pictures;
    LruCache<TextureKey, PictureTexture, TextureKeyHash> greyPictures{64};
    LruCache<std::string, TextTexture> texts;
    Texture white;  // one pixel, stretched for turned rectangles
    std::vector<PixelRect> clips;
    // Set by applyClip() and tested by the draw calls, since the device is given no scissor for an
    // empty clip.
    bool clippedAway = false;
    RenderStats stats;

    Target(std::unique_ptr<RenderDevice> made, const RendererOptions& options)
        : device(std::move(made)), texts(options.textCacheCapacity) {}

    ~Target() {
        // Textures belong to the device: they go first.
        pictures.clear();
        greyPictures.clear();
        texts.clear();
        white.reset();
    }

    // Until this has run, text and white are null. The one-pixel texture doubles as a test that
    // the device can make textures at all.
    bool finishSetup(const RendererOptions& options) {
        text = options.textLayout ? options.textLayout : std::make_shared<TextLayout>();
        makeWhite();
        return white != nullptr;
    }

    void makeWhite() {
        Image pixel(1, 1);
        pixel.fill({255, 255, 255, 255});
        white = device->createTexture(pixel, TextureFilter::Nearest);
    }

    // Uploads shown (the sprite's pixels, or their grey copy) into entry's texture.
    DeviceTexture* refresh(PictureTexture& entry, const Sprite& sprite, const Image& shown) {
        const PixelSize size{shown.width(), shown.height()};
        // The same size reuses the texture in place. If the update fails, the entry keeps its old
        // version, so the next draw tries again.
        if (entry.texture && entry.size == size) {
            if (!device->updateTexture(*entry.texture, shown)) return nullptr;
        } else {
            entry.texture = device->createTexture(shown, TextureFilter::Linear);
            entry.size = size;
        }
        // A sprite not held by a shared_ptr gives an empty pointer here, which counts as expired,
        // so its texture lasts until the next present().
        entry.sprite = sprite.weak_from_this();
        entry.version = sprite.version();
        ++stats.textureUploads;
        return entry.texture.get();
    }

    // The sprite's pixels are read only when no texture holds them yet.
    DeviceTexture* pictureTexture(const Sprite& sprite, PixelSize rasterSize, bool grey, core::Colour tint) {
        // The key uses the raster the sprite will really supply, not the size asked for, so
        // requests that lead to the same raster share one texture.
        const PixelSize size = sprite.rasterFor(rasterSize);
        if (size.width <= 0 || size.height <= 0) return nullptr;
        TextureKey key{sprite.id(), size.width, size.height, 0};
        PictureTexture* entry = nullptr;
        if (!grey) {
            // Adds an empty entry on first use. If no upload follows, its sprite pointer is still
            // empty, and present() removes the entry as expired.
            entry = &pictures[key];
        } else {
            // Bit 24 keeps a grey copy apart from the coloured texture even for a black tint:
            // black gives 0x1000000, white 0x1FFFFFF and colour 0.
            key.greyTint = 1u << 24 | static_cast<std::uint32_t>(toByte(tint.r)) << 16 |
                           static_cast<std::uint32_t>(toByte(tint.g)) << 8 | toByte(tint.b);
            entry = greyPictures.find(key);
            // The pointer is good until a later put() evicts the entry, so it is used within this
            // call and not kept.
            if (!entry) entry = &greyPictures.put(key, PictureTexture{});
        }
        // Both tests are needed: an entry can carry the current version without a texture when
        // creating one failed, and it must then be tried again.
        if (entry->texture && entry->version == sprite.version()) return entry->texture.get();
        // Limited to a first upload in colour. A grey copy needs the pixels in memory to convert
        // them, and a texture that exists already is better updated through refresh().
        if (!grey && !entry->texture && !sprite.inMemory()) {
            // Straight from the file into the texture: the picture is never in memory twice.
            entry->texture =
                device->createWrittenTexture(size, TextureFilter::Linear, [&](std::uint8_t* rgba, int pitch) {
                    return sprite.readPixelsInto(rasterSize, rgba, pitch);
                });
            if (!entry->texture) return nullptr;
            entry->size = size;
            entry->sprite = sprite.weak_from_this();
            entry->version = sprite.version();
            ++stats.textureUploads;
            return entry->texture.get();
        }
        const auto pixels = sprite.pixelsFor(rasterSize);
        if (!pixels || pixels->empty()) return nullptr;
        return grey ? refresh(*entry, sprite, pixels->greyscaled(tint)) : refresh(*entry, sprite, *pixels);
    }

    void applyClip() {
        // Looking at the top of the stack is enough because pushClip() has already cut it to its
        // parents. An empty clip cannot be passed on as a scissor, so it becomes the flag instead.
        clippedAway = !clips.empty() && (clips.back().width <= 0 || clips.back().height <= 0);
        if (clips.empty() || clippedAway)
            device->setScissor(std::nullopt);  // nothing is drawn while clipped away
        else
            device->setScissor(clips.back());
    }
};

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height,
                                                 const RendererOptions& options) {
    auto device = openWindowDevice(title, width, height, options.softwareRenderer, options.vsync);
    if (!device) return nullptr;
    auto target = std::make_unique<Target>(std::move(device), options);
    // A failed setup destroys the target and its device on return, so callers never get a
    // half-made renderer.
    if (!target->finishSetup(options)) {
        log::error("render: cannot draw in the window");
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(target)));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, const RendererOptions& options) {
    // openOffscreenDevice() requires a positive size, so this is tested before the call.
    if (width <= 0 || height <= 0) {
        log::error("render: offscreen size must be positive, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    auto device = openOffscreenDevice(width, height);
    if (!device) return nullptr;
    auto target = std::make_unique<Target>(std::move(device), options);
    if (!target->finishSetup(options)) {
        log::error("render: cannot make an offscreen surface");
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(target)));
}

Renderer::Renderer(std::unique_ptr<Target> target) : target_(std::move(target)) {}

Renderer::~Renderer() = default;

bool Renderer::isWindow() const {
    return target_->device->isWindow();
}

PixelSize Renderer::outputSize() const {
    return target_->device->outputSize();
}

PixelSize Renderer::windowSize() const {
    return target_->device->windowSize();
}

void Renderer::clear(core::Colour colour) {
    target_->device->clear(colour);
}

// The sweep runs after the frame is shown, when its draws no longer need the textures. Texts have
// no sprite to outlive and are held down by their cache's capacity instead.
void Renderer::present() {
    target_->device->present();
    auto& pictures = target_->pictures;
    for (auto it = pictures.begin(); it != pictures.end();)
        it = it->second.sprite.expired() ? pictures.erase(it) : ++it;
    target_->greyPictures.eraseIf(
        [](const TextureKey&, const PictureTexture& t) { return t.sprite.expired(); });
}

// Emptying the caches is enough to bring pictures and texts back, since the next draw finds no
// entry and uploads again. The white pixel has no such path and is remade here; if that fails,
// turned rectangles are skipped.
void Renderer::forgetTextures() {
    target_->pictures.clear();
    target_->greyPictures.clear();
    target_->texts.clear();
    target_->makeWhite();
}

void Renderer::fillRect(const Rect& rect, core::Colour colour, const Rotation& rotation) {
    const Rect snapped = snapToPixels(rect);
    if (target_->clippedAway || snapped.empty() || colour.a <= 0) return;
    // The device's fillRect takes no rotation, so a turned rectangle is drawn as the white pixel
    // stretched over it and multiplied by the colour.
    if (rotation.degrees == 0) {
        target_->device->fillRect(snapped, colour);
        return;
    }
    if (!target_->white) return;
    QuadDraw quad;
    quad.destination = snapped;
    quad.rotation = rotation;
    quad.colour = colour;
    target_->device->drawQuad(*target_->white, quad);
}

void Renderer::outlineRect(const Rect& rect, core::Colour colour, float thickness, const Rotation& rotation) {
    // Half the shorter side is the limit, so opposite strips meet but do not cross: a 10 x 4
    // rectangle with thickness 3 gets t = 2, and the top and bottom strips fill it.
    const float t = std::min({thickness, rect.width / 2, rect.height / 2});
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.width, t}, colour, rotation);
    fillRect({rect.x, rect.bottom() - t, rect.width, t}, colour, rotation);
    // The side strips start below the top one and stop above the bottom one. Otherwise a
    // translucent colour would be blended twice in the corners.
    fillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, colour, rotation);
    fillRect({rect.right() - t, rect.y + t, t, rect.height - 2 * t}, colour, rotation);
}

void Renderer::drawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    // The tint's alpha and the draw's own alpha are multiplied, and the result is applied by the
    // device, which is why the grey cache key leaves alpha out.
    const float alpha = std::clamp(draw.tint.a * draw.alpha, 0.0f, 1.0f);
    if (target_->clippedAway || alpha <= 0) return;
    const SpriteLayout layout = layoutSprite(sprite.size(), sprite.isVector(), draw);
    if (layout.pieces.empty() && layout.fan.empty()) return;
    DeviceTexture* texture = target_->pictureTexture(sprite, layout.rasterSize, draw.greyscale, draw.tint);
    if (!texture) return;

    // A grey copy already has the tint in it.
    const core::Colour mod = draw.greyscale ? core::Colour{1, 1, 1, alpha}
                                            : core::Colour{draw.tint.r, draw.tint.g, draw.tint.b, alpha};
    if (!layout.fan.empty()) {
        std::vector<FanVertex> fan;
        fan.reserve(layout.fan.size());
        // drawFan() takes no rotation, so the points are turned here; the texture coordinates stay
        // as laid out.
        for (const auto& point : layout.fan)
            fan.push_back({draw.rotation.apply(point.position), point.texture});
        target_->device->drawFan(*texture, fan, mod);
        return;
    }
    // Art drawn from a scale other than the size laid out: the same share of the picture.
    const PixelSize raster = sprite.rasterFor(layout.rasterSize);
    // The pieces are measured in layout.rasterSize. With a raster 64 wide for a layout of 128, sx
    // is 0.5, and a piece from 32 with width 64 reads from 16 with width 32. The floor of 1 avoids
    // dividing by zero.
    const float sx =
        static_cast<float>(raster.width) / static_cast<float>(std::max(1, layout.rasterSize.width));
    const float sy =
        static_cast<float>(raster.height) / static_cast<float>(std::max(1, layout.rasterSize.height));
    QuadDraw quad;
    quad.rotation = draw.rotation;
    quad.flipHorizontal = draw.flipHorizontal;
    quad.flipVertical = draw.flipVertical;
    quad.colour = mod;
    for (const auto& piece : layout.pieces) {
        const Rect& p = piece.source;
        quad.source = toPixelRect({p.x * sx, p.y * sy, p.width * sx, p.height * sy});
        quad.destination = piece.destination;
        target_->device->drawQuad(*texture, quad);
    }
}

void Renderer::drawText(std::string_view text, const TextStyle& style, const Rect& box,
                        const Rotation& rotation) {
    if (target_->clippedAway || text.empty() || style.colour.a <= 0) return;
    const std::string key = textKey(text, style);
    TextTexture* entry = target_->texts.find(key);
    if (!entry) {
        // Reached only on a cache miss, so text that stays the same costs one raster until it is
        // evicted or forgetTextures() runs.
        const Image pixels = target_->text->rasterise(text, style);
        ++target_->stats.textRenders;
        TextTexture made;
        if (!pixels.empty()) {
            made.texture = target_->device->createTexture(pixels, TextureFilter::Linear);
            made.size = {pixels.width(), pixels.height()};
        }
        // Stored even without a texture, so text that gave no pixels, or whose texture could not
        // be made, is skipped from the cache in later frames.
        entry = &target_->texts.put(key, std::move(made));
    }
    if (!entry->texture) return;
    const float w = static_cast<float>(entry->size.width), h = static_cast<float>(entry->size.height);
    // Whole-pixel placement keeps glyphs sharp: the texture is drawn one to one.
    QuadDraw quad;
    // A box at 10 with width 100 and a text 41 wide, centred, gives 10 + 59 * 0.5 = 39.5, drawn at
    // 40.
    quad.destination = {roundHalfUp(box.x + (box.width - w) * alignShare(style.horizontal)),
                        roundHalfUp(box.y + (box.height - h) * alignShare(style.vertical)), w, h};
    quad.rotation = rotation;
    quad.colour = style.colour;
    target_->device->drawQuad(*entry->texture, quad);
}

void Renderer::pushClip(const Rect& rect) {
    const Rect snapped = snapToPixels(rect);
    PixelRect clip{static_cast<int>(snapped.x), static_cast<int>(snapped.y), static_cast<int>(snapped.width),
                   static_cast<int>(snapped.height)};
    // The stored clip is already the intersection with its parent, so a nested clip can never
    // widen the area, and popClip() restores the parent without working anything out again.
    if (!target_->clips.empty()) clip = overlap(clip, target_->clips.back());
    if (clip.width <= 0 || clip.height <= 0) clip = {};
    // An empty clip is pushed as well; skipping it would make the matching popClip() remove the
    // parent's.
    target_->clips.push_back(clip);
    target_->applyClip();
}

void Renderer::popClip() {
    // An unmatched pop is logged and changes nothing, so vector::pop_back is never called on an
    // empty stack.
    if (target_->clips.empty()) {
        log::error("render: popClip without a matching pushClip");
        return;
    }
    target_->clips.pop_back();
    target_->applyClip();
}

Image Renderer::capture() {
    const PixelSize size = outputSize();
    Image frame(size.width, size.height);
    if (frame.empty()) {
        log::error("render: cannot capture the frame: it has no pixels");
        return {};
    }
    if (!target_->device->readPixels(frame)) return {};
    // The device hands back alpha as it holds it, so the alpha bytes, at 3, 7, 11 and so on, are
    // set to 255 to make the picture opaque.
    for (std::size_t i = 3; i < frame.pixels().size(); i += 4) frame.data()[i] = 255;
    return frame;
}

TextLayout& Renderer::textLayout() {
    return *target_->text;
}

// The running counts are copied, while cachedTexts is taken from the cache at the moment of asking
// and includes entries without a texture.
RenderStats Renderer::stats() const {
    RenderStats stats = target_->stats;
    stats.cachedTexts = target_->texts.size();
    return stats;
}

}  // namespace engine::render
