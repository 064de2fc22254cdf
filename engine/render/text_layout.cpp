#include "engine/render/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/render/lru_cache.h"
#include "engine/render/utf8.h"

namespace engine::render {
namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using OpenFont = std::unique_ptr<TTF_Font, FontCloser>;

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

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Punctuation that must not start a line, and punctuation that must not end one.
bool closesPhrase(char32_t c) {
    return std::u32string_view(U"，。、；：！？）》」』】〕〉”’,.;:!?)]}…%").find(c) !=
           std::u32string_view::npos;
}
bool opensPhrase(char32_t c) {
    return std::u32string_view(U"（《「『【〔〈“‘([{").find(c) != std::u32string_view::npos;
}

bool mayBreakBefore(const std::vector<Utf8Char>& chars, std::size_t i) {
    const char32_t before = chars[i - 1].code, here = chars[i].code;
    if (isSpace(here) || closesPhrase(here) || opensPhrase(before)) return false;
    return isSpace(before) || isWideScript(before) || isWideScript(here);
}

// Breaks one paragraph (no "\n" inside) into lines no wider than the wrap width where possible.
class ParagraphBreaker {
public:
    ParagraphBreaker(TTF_Font* font, std::string_view text, const std::vector<Utf8Char>& chars)
        : font_(font), text_(text), chars_(chars) {}

    void breakInto(std::size_t first, std::size_t last, const std::optional<float>& wrap,
                   std::vector<TextLine>& lines) const {
        if (!wrap) {
            emit(first, last, lines);
            return;
        }
        std::size_t start = first;
        while (true) {
            if (widthOf(start, trimEnd(start, last)) <= *wrap) {
                emit(start, trimEnd(start, last), lines);
                return;
            }
            std::size_t fit = start;
            for (std::size_t b = start + 1; b < last; ++b) {
                if (!mayBreakBefore(chars_, b)) continue;
                if (widthOf(start, trimEnd(start, b)) > *wrap) break;
                fit = b;
            }
            if (fit == start) {
                // Not even the first word fits: cut it between characters, one at least.
                fit = start + 1;
                while (fit < last && widthOf(start, fit + 1) <= *wrap) ++fit;
            }
            emit(start, trimEnd(start, fit), lines);
            start = fit;
            while (start < last && isSpace(chars_[start].code)) ++start;
            if (start >= last) return;
        }
    }

private:
    std::size_t byteAt(std::size_t index) const {
        return index < chars_.size() ? chars_[index].offset : text_.size();
    }
    std::string_view slice(std::size_t from, std::size_t to) const {
        return text_.substr(byteAt(from), byteAt(to) - byteAt(from));
    }
    std::size_t trimEnd(std::size_t from, std::size_t to) const {
        while (to > from && isSpace(chars_[to - 1].code)) --to;
        return to;
    }
    int widthOf(std::size_t from, std::size_t to) const {
        if (to <= from) return 0;
        const std::string part(slice(from, to));
        int width = 0, height = 0;
        TTF_SizeUTF8(font_, part.c_str(), &width, &height);
        return width;
    }
    void emit(std::size_t from, std::size_t to, std::vector<TextLine>& lines) const {
        lines.push_back({std::string(slice(from, to)), widthOf(from, to)});
    }

    TTF_Font* font_;
    std::string_view text_;
    const std::vector<Utf8Char>& chars_;
};

std::string blockKey(std::string_view text, const TextStyle& style) {
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + "|" +
                      (style.wrapWidth ? std::to_string(*style.wrapWidth) : "-") + "|" +
                      std::to_string(style.lineSpacing) + "|";
    key.append(text);
    return key;
}

}  // namespace

struct TextLayout::Caches {
    std::unordered_map<std::string, std::shared_ptr<MappedFile>> files;  // outlives the fonts below
    LruCache<std::string, OpenFont> fonts{16};
    LruCache<std::string, TextBlock> blocks{512};
    std::set<std::string> unopenable;  // reported once each
    TextBlock empty;

    TTF_Font* open(const FontFace& face, int size) {
        const std::string key = face.file + "#" + std::to_string(face.index) + "@" + std::to_string(size);
        if (auto* font = fonts.find(key)) return font->get();
        if (unopenable.count(key)) return nullptr;
        auto& file = files[face.file];
        if (!file) file = MappedFile::open(face.file);
        OpenFont font(
            file ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data(), file->size()), 1, size, face.index)
                 : nullptr);
        if (!font) {
            log::error("render: cannot open font " + face.file + ": " +
                       (file ? TTF_GetError() : "the file cannot be read"));
            unopenable.insert(key);
            return nullptr;
        }
        return fonts.put(key, std::move(font)).get();
    }
};

TextLayout::TextLayout(std::shared_ptr<FontLibrary> fonts)
    : fonts_(fonts ? std::move(fonts)
                   : std::make_shared<FontLibrary>(FontLibrary::defaultFamilies(), findShippedFonts())),
      caches_(std::make_unique<Caches>()) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        log::error(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

TextLayout::~TextLayout() = default;

const TextBlock& TextLayout::layout(std::string_view text, const TextStyle& style) {
    if (text.empty()) return caches_->empty;
    const std::string key = blockKey(text, style);
    if (const auto* cached = caches_->blocks.find(key)) return *cached;

    TextBlock block;
    const auto face = fonts_->faceFor(text, style.bold);
    TTF_Font* font = face ? caches_->open(*face, std::clamp(style.size, 1, 1024)) : nullptr;
    if (!font) return caches_->empty;
    block.face = *face;

    const auto chars = decodeUtf8(text);
    const ParagraphBreaker breaker(font, text, chars);
    std::size_t first = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].code != U'\n') continue;
        breaker.breakInto(first, i, style.wrapWidth, block.lines);
        first = i + 1;
    }

    block.lineHeight = TTF_FontHeight(font);
    block.lineAdvance =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    for (const auto& line : block.lines) block.size.width = std::max(block.size.width, line.width);
    block.size.height = block.lineHeight + static_cast<int>(block.lines.size() - 1) * block.lineAdvance;
    return caches_->blocks.put(key, std::move(block));
}

Image TextLayout::rasterise(std::string_view text, const TextStyle& style) {
    const TextBlock& block = layout(text, style);
    if (block.size.width <= 0 || block.size.height <= 0) return {};
    TTF_Font* font = caches_->open(block.face, std::clamp(style.size, 1, 1024));
    if (!font) return {};

    Image image(block.size.width, block.size.height);
    image.fill({255, 255, 255, 0});
    const float alignShare = style.horizontal == HorizontalAlign::Left     ? 0.0f
                             : style.horizontal == HorizontalAlign::Centre ? 0.5f
                                                                           : 1.0f;
    for (std::size_t n = 0; n < block.lines.size(); ++n) {
        const auto& line = block.lines[n];
        if (line.text.empty()) continue;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        if (!argb) continue;
        const int left = static_cast<int>(std::floor((block.size.width - line.width) * alignShare));
        const int top = static_cast<int>(n) * block.lineAdvance;
        // Overlapping lines (spacing below 1) keep the stronger coverage of each pixel.
        const int firstX = std::max(0, -left), lastX = std::min(argb->w, block.size.width - left);
        const int lastY = std::min(argb->h, block.size.height - top);
        for (int y = std::max(0, -top); y < lastY; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            std::uint8_t* out =
                image.data() +
                (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(block.size.width) +
                 static_cast<std::size_t>(left)) *
                    4 +
                3;
            for (int x = firstX; x < lastX; ++x)
                out[x * 4] = std::max(out[x * 4], static_cast<std::uint8_t>(row[x] >> 24));
        }
        SDL_FreeSurface(argb);
    }
    return image;
}

}  // namespace engine::render
