#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/lru_cache.h"
#include "engine/render/sprite_layout.h"

namespace engine::render {
namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

// One texture per sprite raster; greyscale copies also per tint, since grey is taken after tinting.
struct TextureKey {
    std::uint64_t sprite = 0;
    int width = 0, height = 0;
    std::uint32_t greyTint = 0;  // 0: in colour; else 1 << 24 | the tint as 8-bit RGB
    friend bool operator==(const TextureKey&, const TextureKey&) = default;
};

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

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}

SDL_Rect toSdlRect(const Rect& r) {
    const int left = static_cast<int>(roundHalfUp(r.x)), top = static_cast<int>(roundHalfUp(r.y));
    return {left, top, std::max(1, static_cast<int>(roundHalfUp(r.right())) - left),
            std::max(1, static_cast<int>(roundHalfUp(r.bottom())) - top)};
}

SDL_FRect toSdlFRect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

bool upload(SDL_Texture* texture, const Image& image) {
    // Textures are kept in the screen's own layout so software blits need no conversion. The pixels
    // are converted a band of rows at a time: a large picture never has a whole second copy.
    constexpr int kBandBytes = 64 * 1024;
    const int pitch = image.width() * 4;
    const int bandRows = std::clamp(kBandBytes / std::max(pitch, 1), 1, std::max(image.height(), 1));
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(pitch));
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        const SDL_Rect band{0, top, image.width(), rows};
        const std::uint8_t* source = image.pixels().data() + static_cast<std::size_t>(top) * pitch;
        if (SDL_ConvertPixels(image.width(), rows, SDL_PIXELFORMAT_RGBA32, source, pitch,
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture, &band, argb.data(), pitch) != 0) {
            log::error(std::string("render: cannot upload a texture: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}

Texture makeTexture(SDL_Renderer* renderer, const Image& image, SDL_ScaleMode scaling) {
    Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      image.width(), image.height()));
    if (!texture) {
        log::error(std::string("render: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (!upload(texture.get(), image)) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaling);
    return texture;
}

std::string textKey(std::string_view text, const TextStyle& style) {
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + "|" +
                      (style.wrapWidth ? std::to_string(*style.wrapWidth) : "-") + "|" +
                      std::to_string(style.lineSpacing) + "|" +
                      std::to_string(static_cast<int>(style.horizontal)) + "|";
    key.append(text);
    return key;
}

float alignShare(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Centre ? 0.5f : 1.0f;
}
float alignShare(VerticalAlign a) {
    return a == VerticalAlign::Top ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f;
}

core::Vec2 rotated(core::Vec2 p, const Rotation& rotation) {
    if (rotation.degrees == 0) return p;
    const double radians = rotation.degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const core::Vec2 d = p - rotation.pivot;
    return {rotation.pivot.x + d.x * c - d.y * s, rotation.pivot.y + d.x * s + d.y * c};
}

// With no display SDL falls back to drivers that show nothing; those count only when asked for by name.
bool onRealDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && driver == asked;
}

// Asked for, or the fastest correct path where OpenGL would run on the CPU. A renderer named through
// SDL's own variable (SDL_RENDER_DRIVER) is left to SDL.
bool useSoftwareRenderer(const RendererOptions& options) {
    if (options.softwareRenderer) return true;
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named && *named) return false;
    return !hasGraphicsDevice();
}

}  // namespace

struct Renderer::Target {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    std::shared_ptr<TextLayout> text;
    std::unordered_map<TextureKey, PictureTexture, TextureKeyHash> pictures;
    LruCache<TextureKey, PictureTexture, TextureKeyHash> greyPictures{64};
    LruCache<std::string, TextTexture> texts;
    Texture white;  // one pixel, stretched for turned rectangles
    std::vector<SDL_Rect> clips;
    bool clippedAway = false;
    RenderStats stats;

    explicit Target(const RendererOptions& options) : texts(options.textCacheCapacity) {}

    ~Target() {
        // Textures belong to the renderer: they go first.
        pictures.clear();
        greyPictures.clear();
        texts.clear();
        white.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool finishSetup(const RendererOptions& options) {
        text = options.textLayout ? options.textLayout : std::make_shared<TextLayout>();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        makeWhite();
        return white != nullptr;
    }

    void makeWhite() {
        Image pixel(1, 1);
        pixel.fill({255, 255, 255, 255});
        white = makeTexture(renderer, pixel, SDL_ScaleModeNearest);
    }

    // Uploads shown (the sprite's pixels, or their grey copy) into entry's texture.
    SDL_Texture* refresh(PictureTexture& entry, const Sprite& sprite, const Image& shown) {
        const PixelSize size{shown.width(), shown.height()};
        if (entry.texture && entry.size == size) {
            if (!upload(entry.texture.get(), shown)) return nullptr;
        } else {
            entry.texture = makeTexture(renderer, shown, SDL_ScaleModeLinear);
            entry.size = size;
        }
        entry.sprite = sprite.weak_from_this();
        entry.version = sprite.version();
        ++stats.textureUploads;
        return entry.texture.get();
    }

    // The sprite's pixels are read only when no texture holds them yet.
    SDL_Texture* pictureTexture(const Sprite& sprite, PixelSize rasterSize, bool grey, core::Colour tint) {
        const PixelSize size = sprite.rasterFor(rasterSize);
        if (size.width <= 0 || size.height <= 0) return nullptr;
        TextureKey key{sprite.id(), size.width, size.height, 0};
        PictureTexture* entry = nullptr;
        if (!grey) {
            entry = &pictures[key];
        } else {
            key.greyTint = 1u << 24 | static_cast<std::uint32_t>(toByte(tint.r)) << 16 |
                           static_cast<std::uint32_t>(toByte(tint.g)) << 8 | toByte(tint.b);
            entry = greyPictures.find(key);
            if (!entry) entry = &greyPictures.put(key, PictureTexture{});
        }
        if (entry->texture && entry->version == sprite.version()) return entry->texture.get();
        const auto pixels = sprite.pixelsFor(rasterSize);
        if (!pixels || pixels->empty()) return nullptr;
        return grey ? refresh(*entry, sprite, pixels->greyscaled(tint)) : refresh(*entry, sprite, *pixels);
    }

    void copy(SDL_Texture* texture, const SDL_Rect* source, const Rect& destination, const Rotation& rotation,
              bool flipHorizontal, bool flipVertical) {
        const SDL_FRect dst = toSdlFRect(destination);
        if (rotation.degrees == 0 && !flipHorizontal && !flipVertical) {
            SDL_RenderCopyF(renderer, texture, source, &dst);
            return;
        }
        const SDL_FPoint centre{rotation.pivot.x - destination.x, rotation.pivot.y - destination.y};
        const int flip = (flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (flipVertical ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, texture, source, &dst, rotation.degrees, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void applyClip() {
        clippedAway = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
        if (clips.empty() || clippedAway)
            SDL_RenderSetClipRect(renderer, nullptr);  // nothing is drawn while clipped away
        else
            SDL_RenderSetClipRect(renderer, &clips.back());
    }
};

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height,
                                                 const RendererOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("render: cannot open a window: no display available (") + SDL_GetError() +
                   ")");
        return nullptr;
    }
    auto target = std::make_unique<Target>(options);
    target->videoStarted = true;
    if (!onRealDisplay()) {
        log::error(std::string("render: cannot open a window: no display available (SDL has only its ") +
                   SDL_GetCurrentVideoDriver() + " driver)");
        return nullptr;
    }
    target->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->window) {
        log::error(std::string("render: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (useSoftwareRenderer(options)) {
        // Said before the renderer asks for the window surface, or SDL makes a GL context to decide.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        target->renderer = SDL_CreateRenderer(target->window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        target->renderer =
            SDL_CreateRenderer(target->window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // No accelerated driver (a bare X server, say): software still draws the same frame.
        if (!target->renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            target->renderer = SDL_CreateRenderer(target->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!target->renderer || !target->finishSetup(options)) {
        log::error(std::string("render: cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(target)));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, const RendererOptions& options) {
    if (width <= 0 || height <= 0) {
        log::error("render: offscreen size must be positive, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    auto target = std::make_unique<Target>(options);
    // No alpha channel, like a window's surface: both then blend through the same code.
    target->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (target->surface) target->renderer = SDL_CreateSoftwareRenderer(target->surface);
    if (!target->renderer || !target->finishSetup(options)) {
        log::error(std::string("render: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(target)));
}

Renderer::Renderer(std::unique_ptr<Target> target) : target_(std::move(target)) {}

Renderer::~Renderer() = default;

bool Renderer::isWindow() const {
    return target_->window != nullptr;
}

PixelSize Renderer::outputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(target_->renderer, &size.width, &size.height);
    return size;
}

PixelSize Renderer::windowSize() const {
    if (!target_->window) return {target_->surface->w, target_->surface->h};
    PixelSize size;
    SDL_GetWindowSize(target_->window, &size.width, &size.height);
    return size;
}

void Renderer::clear(core::Colour colour) {
    SDL_SetRenderDrawColor(target_->renderer, toByte(colour.r), toByte(colour.g), toByte(colour.b),
                           toByte(colour.a));
    SDL_RenderClear(target_->renderer);
}

void Renderer::present() {
    if (target_->window)
        SDL_RenderPresent(target_->renderer);
    else
        SDL_RenderFlush(target_->renderer);
    auto& pictures = target_->pictures;
    for (auto it = pictures.begin(); it != pictures.end();)
        it = it->second.sprite.expired() ? pictures.erase(it) : ++it;
    target_->greyPictures.eraseIf(
        [](const TextureKey&, const PictureTexture& t) { return t.sprite.expired(); });
}

void Renderer::forgetTextures() {
    target_->pictures.clear();
    target_->greyPictures.clear();
    target_->texts.clear();
    target_->makeWhite();
}

void Renderer::fillRect(const Rect& rect, core::Colour colour, const Rotation& rotation) {
    const Rect snapped = snapToPixels(rect);
    if (target_->clippedAway || snapped.empty() || colour.a <= 0) return;
    if (rotation.degrees == 0) {
        SDL_SetRenderDrawColor(target_->renderer, toByte(colour.r), toByte(colour.g), toByte(colour.b),
                               toByte(colour.a));
        const SDL_FRect r = toSdlFRect(snapped);
        SDL_RenderFillRectF(target_->renderer, &r);
        return;
    }
    SDL_Texture* white = target_->white.get();
    SDL_SetTextureColorMod(white, toByte(colour.r), toByte(colour.g), toByte(colour.b));
    SDL_SetTextureAlphaMod(white, toByte(colour.a));
    target_->copy(white, nullptr, snapped, rotation, false, false);
}

void Renderer::outlineRect(const Rect& rect, core::Colour colour, float thickness, const Rotation& rotation) {
    const float t = std::min({thickness, rect.width / 2, rect.height / 2});
    if (t <= 0) return;
    fillRect({rect.x, rect.y, rect.width, t}, colour, rotation);
    fillRect({rect.x, rect.bottom() - t, rect.width, t}, colour, rotation);
    fillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, colour, rotation);
    fillRect({rect.right() - t, rect.y + t, t, rect.height - 2 * t}, colour, rotation);
}

void Renderer::drawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    const float alpha = std::clamp(draw.tint.a * draw.alpha, 0.0f, 1.0f);
    if (target_->clippedAway || alpha <= 0) return;
    const SpriteLayout layout = layoutSprite(sprite.size(), sprite.isVector(), draw);
    if (layout.pieces.empty() && layout.fan.empty()) return;
    SDL_Texture* texture = target_->pictureTexture(sprite, layout.rasterSize, draw.greyscale, draw.tint);
    if (!texture) return;

    // A grey copy already has the tint in it.
    const core::Colour mod = draw.greyscale ? core::Colour{1, 1, 1, alpha}
                                            : core::Colour{draw.tint.r, draw.tint.g, draw.tint.b, alpha};
    if (!layout.fan.empty()) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Color colour{toByte(mod.r), toByte(mod.g), toByte(mod.b), toByte(mod.a)};
        std::vector<SDL_Vertex> vertices;
        for (const auto& point : layout.fan) {
            const core::Vec2 p = rotated(point.position, draw.rotation);
            vertices.push_back({{p.x, p.y}, colour, {point.texture.x, point.texture.y}});
        }
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(target_->renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    SDL_SetTextureColorMod(texture, toByte(mod.r), toByte(mod.g), toByte(mod.b));
    SDL_SetTextureAlphaMod(texture, toByte(mod.a));
    // Art drawn from a scale other than the size laid out: the same share of the picture.
    const PixelSize raster = sprite.rasterFor(layout.rasterSize);
    const float sx =
        static_cast<float>(raster.width) / static_cast<float>(std::max(1, layout.rasterSize.width));
    const float sy =
        static_cast<float>(raster.height) / static_cast<float>(std::max(1, layout.rasterSize.height));
    for (const auto& piece : layout.pieces) {
        const Rect& p = piece.source;
        const SDL_Rect source = toSdlRect({p.x * sx, p.y * sy, p.width * sx, p.height * sy});
        target_->copy(texture, &source, piece.destination, draw.rotation, draw.flipHorizontal,
                      draw.flipVertical);
    }
}

void Renderer::drawText(std::string_view text, const TextStyle& style, const Rect& box,
                        const Rotation& rotation) {
    if (target_->clippedAway || text.empty() || style.colour.a <= 0) return;
    const std::string key = textKey(text, style);
    TextTexture* entry = target_->texts.find(key);
    if (!entry) {
        const Image pixels = target_->text->rasterise(text, style);
        ++target_->stats.textRenders;
        TextTexture made;
        if (!pixels.empty()) {
            made.texture = makeTexture(target_->renderer, pixels, SDL_ScaleModeLinear);
            made.size = {pixels.width(), pixels.height()};
        }
        entry = &target_->texts.put(key, std::move(made));
    }
    if (!entry->texture) return;
    const float w = static_cast<float>(entry->size.width), h = static_cast<float>(entry->size.height);
    // Whole-pixel placement keeps glyphs sharp: the texture is drawn one to one.
    const Rect placed{roundHalfUp(box.x + (box.width - w) * alignShare(style.horizontal)),
                      roundHalfUp(box.y + (box.height - h) * alignShare(style.vertical)), w, h};
    SDL_SetTextureColorMod(entry->texture.get(), toByte(style.colour.r), toByte(style.colour.g),
                           toByte(style.colour.b));
    SDL_SetTextureAlphaMod(entry->texture.get(), toByte(style.colour.a));
    target_->copy(entry->texture.get(), nullptr, placed, rotation, false, false);
}

void Renderer::pushClip(const Rect& rect) {
    const Rect snapped = snapToPixels(rect);
    SDL_Rect clip{static_cast<int>(snapped.x), static_cast<int>(snapped.y), static_cast<int>(snapped.width),
                  static_cast<int>(snapped.height)};
    if (!target_->clips.empty()) {
        SDL_Rect overlap{};
        if (!SDL_IntersectRect(&clip, &target_->clips.back(), &overlap)) overlap = {0, 0, 0, 0};
        clip = overlap;
    }
    if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, 0, 0};
    target_->clips.push_back(clip);
    target_->applyClip();
}

void Renderer::popClip() {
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
    if (frame.empty() || SDL_RenderReadPixels(target_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              frame.data(), size.width * 4) != 0) {
        log::error(std::string("render: cannot capture the frame: ") + SDL_GetError());
        return {};
    }
    for (std::size_t i = 3; i < frame.pixels().size(); i += 4) frame.data()[i] = 255;
    return frame;
}

TextLayout& Renderer::textLayout() {
    return *target_->text;
}

RenderStats Renderer::stats() const {
    RenderStats stats = target_->stats;
    stats.cachedTexts = target_->texts.size();
    return stats;
}

}  // namespace engine::render
