#include "engine/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/log/log.h"

namespace engine::render {
namespace {

bool flushToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        log::error("render: cannot save an empty picture to " + path);
        return false;
    }
    // SDL only reads the buffer here; the surface does not outlive this function.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels().data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("render: cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    const std::string reason = written ? "" : IMG_GetError();
    SDL_FreeSurface(surface);
    if (!written || !flushToDisk(temp) || std::rename(temp.c_str(), path.c_str()) != 0) {
        log::error("render: cannot save " + path + ": " + (written ? std::strerror(errno) : reason));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::optional<Image> loadPicture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log::error("render: cannot load picture " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::error("render: cannot load picture " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) *
                                     4);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes, source + y * rgba->pitch,
                    rowBytes);
    Image image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::render
