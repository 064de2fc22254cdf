// The desktop's render device: SDL's renderer on a window, or its software renderer on a surface.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sdl/graphics_device.h"

namespace engine::render {
namespace {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect toSdlFRect(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

SDL_Rect toSdlRect(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Owns its SDL_Texture. SDL_DestroyRenderer frees a renderer's textures too, so these objects have
// to be gone before the device that made them.
class SdlTexture : public DeviceTexture {
public:
    SdlTexture(SDL_Texture* texture, PixelSize size) : texture_(texture), size_(size) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    PixelSize size() const override { return size_; }
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
    PixelSize size_;
};

// The cast is unchecked: the texture must be one that this kind of device made.
SDL_Texture* sdlTexture(DeviceTexture& texture) {
    return static_cast<SdlTexture&>(texture).get();
}

bool upload(SDL_Texture* texture, const Image& image) {
    // Textures are kept in the screen's own layout so software blits need no conversion. The pixels
    // are converted a band of rows at a time: a large picture never has a whole second copy.
    constexpr int kBandBytes = 64 * 1024;
    const int pitch = image.width() * 4;
    // As many whole rows as fit in 64 KiB, but at least one and no more than the picture has. A
    // picture 1000 wide has a pitch of 4000 and goes 16 rows at a time; one 20000 wide has a pitch
    // of 80000 and goes row by row. The inner max calls keep a zero width from dividing by zero
    // and a zero height from giving clamp an upper bound below its lower one.
    const int bandRows = std::clamp(kBandBytes / std::max(pitch, 1), 1, std::max(image.height(), 1));
    std::vector<std::uint8_t> argb(static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(pitch));
    for (int top = 0; top < image.height(); top += bandRows) {
        // The last band may be shorter: 100 rows in bands of 16 end with 4 rows from top 96.
        const int rows = std::min(bandRows, image.height() - top);
        const SDL_Rect band{0, top, image.width(), rows};
        const std::uint8_t* source = image.pixels().data() + static_cast<std::size_t>(top) * pitch;
        // Both calls use the tightly packed pitch of the image. A failure part way leaves the
        // bands already sent in the texture, so after false its content is a mix of old and new
        // rows.
        if (SDL_ConvertPixels(image.width(), rows, SDL_PIXELFORMAT_RGBA32, source, pitch,
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture, &band, argb.data(), pitch) != 0) {
            log::error(std::string("render: cannot upload a texture: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}

// With no display SDL falls back to drivers that show nothing; those count only when asked for by name.
bool onRealDisplay() {
    // The name is null when no driver is running, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    // SDL_GetHint also sees the SDL_VIDEODRIVER environment variable, so a run started with
    // SDL_VIDEODRIVER=dummy does get its window.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && driver == asked;
}

// Asked for, or the fastest correct path where OpenGL would run on the CPU. A renderer named through
// SDL's own variable (SDL_RENDER_DRIVER) is left to SDL.
bool useSoftwareRenderer(bool asked) {
    if (asked) return true;
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named && *named) return false;
    return !hasGraphicsDevice();
}

// Holds either a window or a surface, with one renderer drawing on it. The open functions below
// fill the fields step by step, and the destructor copes with a device abandoned at any of those
// steps.
class SdlRenderDevice : public RenderDevice {
public:
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool software = false;

    SdlRenderDevice() = default;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;
    // The renderer goes first because it draws on the window or surface, and the video subsystem
    // last because the window belongs to it. SDL counts subsystem starts, so the quit is made only
    // if this device did the matching start.
    ~SdlRenderDevice() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool isWindow() const override { return window != nullptr; }

    PixelSize outputSize() const override {
        PixelSize size;
        SDL_GetRendererOutputSize(renderer, &size.width, &size.height);
        return size;
    }

    PixelSize windowSize() const override {
        if (!window) return {surface->w, surface->h};
        PixelSize size;
        SDL_GetWindowSize(window, &size.width, &size.height);
        return size;
    }

    std::unique_ptr<DeviceTexture> createTexture(const Image& pixels, TextureFilter filter) override {
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              pixels.width(), pixels.height());
        if (!made) {
            log::error(std::string("render: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        // Wrapped before the upload, so that a failed upload destroys the texture on return.
        auto texture = std::make_unique<SdlTexture>(made, PixelSize{pixels.width(), pixels.height()});
        if (!upload(made, pixels)) return nullptr;
        finishTexture(made, filter);
        return texture;
    }

    std::unique_ptr<DeviceTexture> createWrittenTexture(PixelSize size, TextureFilter filter,
                                                        const PixelWriter& write) override {
        // Only the software renderer keeps a streaming texture's pixels in the texture itself; others
        // would hold a second copy for as long as the texture lives.
        if (!software) return RenderDevice::createWrittenTexture(size, filter, write);
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              size.width, size.height);
        if (!made) {
            log::error(std::string("render: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        auto texture = std::make_unique<SdlTexture>(made, size);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
            log::error(std::string("render: cannot write a texture: ") + SDL_GetError());
            return nullptr;
        }
        auto* bytes = static_cast<std::uint8_t*>(pixels);
        // The writer puts RGBA rows straight into the locked texture, and must step by the pitch
        // SDL gave, which need not be width times 4. If it fails, the swap is skipped, but the
        // texture is still unlocked before it is dropped.
        const bool written = write(bytes, pitch);
        // RGBA bytes to the screen's ARGB words (B, G, R, A in memory): red and blue change places.
        for (int y = 0; written && y < size.height; ++y) {
            std::uint8_t* pixel = bytes + static_cast<std::size_t>(y) * pitch;
            // A pixel written as 10, 20, 30, 255 becomes 30, 20, 10, 255, which a little-endian
            // machine reads as the word 0xFF0A141E. Green and alpha already sit in the right
            // place.
            for (int x = 0; x < size.width; ++x, pixel += 4) std::swap(pixel[0], pixel[2]);
        }
        SDL_UnlockTexture(made);
        if (!written) return nullptr;
        finishTexture(made, filter);
        return texture;
    }

    // The image should have the size the texture was made with, since upload() places its bands by
    // the image's own width and height. Blend and scale modes stay as finishTexture() set them.
    bool updateTexture(DeviceTexture& texture, const Image& pixels) override {
        return upload(sdlTexture(texture), pixels);
    }

    // SDL_RenderClear ignores the clip rectangle and does not blend, so the whole target takes
    // this colour even while a scissor is set.
    void clear(core::Colour colour) override {
        SDL_SetRenderDrawColor(renderer, toByte(colour.r), toByte(colour.g), toByte(colour.b),
                               toByte(colour.a));
        SDL_RenderClear(renderer);
    }

    // The draw colour is renderer state shared with clear(), so each call sets it afresh.
    // Translucent colours mix with what is below because of blendDrawing().
    void fillRect(const Rect& rect, core::Colour colour) override {
        SDL_SetRenderDrawColor(renderer, toByte(colour.r), toByte(colour.g), toByte(colour.b),
                               toByte(colour.a));
        const SDL_FRect r = toSdlFRect(rect);
        SDL_RenderFillRectF(renderer, &r);
    }

    void drawQuad(DeviceTexture& texture, const QuadDraw& quad) override {
        SDL_Texture* t = sdlTexture(texture);
        // Colour and alpha modulation stay on the texture after the draw, so they are set for
        // every quad; otherwise a sprite drawn red once would stay red.
        SDL_SetTextureColorMod(t, toByte(quad.colour.r), toByte(quad.colour.g), toByte(quad.colour.b));
        SDL_SetTextureAlphaMod(t, toByte(quad.colour.a));
        const SDL_Rect source = quad.source ? toSdlRect(*quad.source) : SDL_Rect{};
        // A null source rectangle makes SDL take the whole texture.
        const SDL_Rect* from = quad.source ? &source : nullptr;
        const SDL_FRect dst = toSdlFRect(quad.destination);
        if (quad.rotation.degrees == 0 && !quad.flipHorizontal && !quad.flipVertical) {
            SDL_RenderCopyF(renderer, t, from, &dst);
            return;
        }
        // SDL wants the centre relative to the destination's top left corner, while the pivot is
        // in output pixels: a pivot at (150, 80) with a destination at (100, 50) gives (50, 30).
        const SDL_FPoint centre{quad.rotation.pivot.x - quad.destination.x,
                                quad.rotation.pivot.y - quad.destination.y};
        const int flip =
            (quad.flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipVertical ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, t, from, &dst, quad.rotation.degrees, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // Here the colour travels with each vertex, so the texture's own modulation goes back to
    // neutral, replacing whatever drawQuad() left there. Texture coordinates are passed on
    // unchanged and have to be fractions of the texture, 0 to 1, as SDL_RenderGeometry expects.
    void drawFan(DeviceTexture& texture, std::span<const FanVertex> fan, core::Colour colour) override {
        SDL_Texture* t = sdlTexture(texture);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        const SDL_Color vertexColour{toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(fan.size());
        for (const auto& point : fan)
            vertices.push_back(
                {{point.position.x, point.position.y}, vertexColour, {point.texture.x, point.texture.y}});
        std::vector<int> indices;
        // Every triangle shares point 0: five points give (0,1,2), (0,2,3) and (0,3,4). The points
        // must therefore run in order around the outline, and fewer than three give no triangle.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void setScissor(const std::optional<PixelRect>& rect) override {
        if (!rect) {
            // A null rectangle switches clipping off.
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_Rect clip = toSdlRect(*rect);
        SDL_RenderSetClipRect(renderer, &clip);
    }

    bool readPixels(Image& frame) override {
        // With no rectangle given, SDL writes the entire output, so frame must already be as large
        // as outputSize() or the write runs past its pixels.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.data(),
                                 frame.width() * 4) != 0) {
            log::error(std::string("render: cannot capture the frame: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    // SDL queues draw calls. Offscreen there is nothing to show, but the flush carries out the
    // queue so that the surface really holds the frame.
    void present() override {
        if (window)
            SDL_RenderPresent(renderer);
        else
            SDL_RenderFlush(renderer);
    }

    // Called once per renderer, as nothing else here changes the mode. SDL starts with blending
    // off for fills, and a half-transparent rectangle would then overwrite what is below it.
    void blendDrawing() { SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); }

    // Both ways of making a texture end here, once its pixels are in. SDL keeps these modes per
    // texture, so drawing does not set them again.
    static void finishTexture(SDL_Texture* texture, TextureFilter filter) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture,
                                filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }

    // Whether the renderer is SDL's software one, set once it is made.
    void noteRenderer() {
        SDL_RendererInfo info{};
        // Asks the renderer itself instead of going by what was requested: SDL_RENDER_DRIVER or
        // the fallback can also lead to the software one. If the query fails the flag stays false,
        // and createWrittenTexture() takes the base class's way, which does not depend on it.
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
};

}  // namespace

// Starts video, checks the display, then makes the window and its renderer, each needing the one
// before. Every failure logs one line and returns null, and the device's destructor undoes the
// steps already taken.
std::unique_ptr<RenderDevice> openWindowDevice(const std::string& title, int width, int height,
                                               bool softwareRenderer, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("render: cannot open a window: no display available (") + SDL_GetError() +
                   ")");
        return nullptr;
    }
    auto device = std::make_unique<SdlRenderDevice>();
    // Set right after the start, so that each later return gives the subsystem back.
    device->videoStarted = true;
    if (!onRealDisplay()) {
        log::error(std::string("render: cannot open a window: no display available (SDL has only its ") +
                   SDL_GetCurrentVideoDriver() + " driver)");
        return nullptr;
    }
    device->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->window) {
        log::error(std::string("render: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (useSoftwareRenderer(softwareRenderer)) {
        // Said before the renderer asks for the window surface, or SDL makes a GL context to decide.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // Only this path honours vsync; both software paths leave it out.
        device->renderer = SDL_CreateRenderer(device->window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // No accelerated driver (a bare X server, say): software still draws the same frame.
        if (!device->renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!device->renderer) {
        log::error(std::string("render: cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    device->blendDrawing();
    // Must come before the first createWrittenTexture(), which chooses its path by this flag.
    device->noteRenderer();
    return device;
}

// Never starts the video subsystem, so videoStarted stays false and the destructor leaves video
// alone.
std::unique_ptr<RenderDevice> openOffscreenDevice(int width, int height) {
    auto device = std::make_unique<SdlRenderDevice>();
    // No alpha channel, like a window's surface: both then blend through the same code.
    device->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (device->surface) device->renderer = SDL_CreateSoftwareRenderer(device->surface);
    // A surface that could not be made leaves the renderer null as well, so this one check covers
    // both failures.
    if (!device->renderer) {
        log::error(std::string("render: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    device->blendDrawing();
    device->noteRenderer();
    return device;
}

}  // namespace engine::render
