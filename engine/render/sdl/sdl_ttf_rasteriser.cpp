// The desktop's glyphs: SDL_ttf on font files mapped into memory.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/font_rasteriser.h"

namespace engine::render {
namespace {

// A font file mapped into memory. Shaping reads the font's tables on every measurement; from a
// file stream that is a seek and a read each time, from a mapping it is a memory access.
class MappedFile {
public:
    static std::shared_ptr<MappedFile> open(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat info {};
        void* data = MAP_FAILED;
        if (::fstat(fd, &info) == 0 && info.st_size > 0)
            data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (data == MAP_FAILED) return nullptr;
        return std::shared_ptr<MappedFile>(new MappedFile(data, static_cast<std::size_t>(info.st_size)));
    }
    ~MappedFile() { ::munmap(data_, size_); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    int size() const { return static_cast<int>(size_); }

private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    void* data_;
    std::size_t size_;
};

class TtfFont : public RasterFont {
public:
    // file outlives the font that reads from it.
    TtfFont(TTF_Font* font, std::shared_ptr<MappedFile> file) : font_(font), file_(std::move(file)) {}
    ~TtfFont() override { TTF_CloseFont(font_); }
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    int width(std::string_view utf8) override {
        const std::string text(utf8);
        int w = 0, h = 0;
        TTF_SizeUTF8(font_, text.c_str(), &w, &h);
        return w;
    }
    int height() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }

    LineCoverage draw(std::string_view utf8) override {
        const std::string text(utf8);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!argb) return {};
        LineCoverage line{argb->w, argb->h,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(argb->w) * argb->h)};
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                line.alpha[static_cast<std::size_t>(y) * argb->w + x] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_FreeSurface(argb);
        return line;
    }

private:
    TTF_Font* font_;
    std::shared_ptr<MappedFile> file_;
};

class TtfRasteriser : public FontRasteriser {
public:
    TtfRasteriser() {
        if (!TTF_WasInit() && TTF_Init() != 0)
            log::error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
    }

    std::unique_ptr<RasterFont> open(const FontFace& face, int size) override {
        auto& file = files_[face.file];
        if (!file) file = MappedFile::open(face.file);
        TTF_Font* font =
            file ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data(), file->size()), 1, size, face.index)
                 : nullptr;
        if (!font) {
            log::error("render: cannot open font " + face.file + ": " +
                       (file ? TTF_GetError() : "the file cannot be read"));
            return nullptr;
        }
        return std::make_unique<TtfFont>(font, file);
    }

private:
    std::unordered_map<std::string, std::shared_ptr<MappedFile>> files_;
};

}  // namespace

std::unique_ptr<FontRasteriser> makeFontRasteriser() {
    return std::make_unique<TtfRasteriser>();
}

}  // namespace engine::render
