// The font library where the system has no fonts to offer (the WebAssembly build): the game's own
// faces only, their characters read from the font files' own tables with stb_truetype.
#include <filesystem>
#include <map>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"
#include "engine/render/font_library.h"
#include "engine/render/stb/font_file.h"
#include "engine/render/utf8.h"
#include "engine/render/web/page_canvas.h"

namespace engine::render {
namespace {

bool drawable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<ShippedFonts> findShippedFonts() {
    // The build's folder (a program run by Node reads the host's files), else the page's.
    for (const std::filesystem::path& folder :
         {std::filesystem::path(RAVO_BUILT_FONTS), std::filesystem::path("/fonts")})
        if (isFile(folder / "Regular.otf") && isFile(folder / "Bold.otf"))
            return ShippedFonts{(folder / "Regular.otf").string(), (folder / "Bold.otf").string()};
    return std::nullopt;
}

struct FontLibrary::Fonts {
    std::optional<ShippedFonts> shippedFiles;
    std::map<std::pair<std::string, int>, std::shared_ptr<const FontFile>> files;
    bool reportedNoFonts = false;

    const FontFile* file(const FontFace& face) {
        auto& loaded = files[{face.file, face.index}];
        if (!loaded) loaded = FontFile::open(face.file, face.index);
        return loaded.get();
    }

    std::size_t coveredCount(const FontFace& face, const std::vector<Utf8Char>& chars) {
        const FontFile* font = file(face);
        if (!font) return 0;
        std::size_t count = 0;
        for (const auto& c : chars)
            if (!drawable(c.code) || font->hasGlyph(c.code)) ++count;
        return count;
    }
};

std::vector<std::string> FontLibrary::defaultFamilies() {
    return {};
}

FontLibrary::FontLibrary(std::vector<std::string>, std::optional<ShippedFonts> shipped)
    : fonts_(std::make_unique<Fonts>()) {
    fonts_->shippedFiles = std::move(shipped);
}

FontLibrary::~FontLibrary() = default;

std::optional<FontFace> FontLibrary::faceFor(std::string_view text, bool bold) {
    // A page sets text with its own copy of the faces: a CSS family it loads before the game starts.
    if (!fonts_->shippedFiles && hasPageCanvas()) return FontFace{kPageFontFamily, "", bold ? 1 : 0};
    if (!fonts_->shippedFiles) {
        if (!fonts_->reportedNoFonts) log::error("render: no font found: the game's fonts are not there");
        fonts_->reportedNoFonts = true;
        return std::nullopt;
    }
    const auto chars = decodeUtf8(text);
    const FontFace wanted{"", bold ? fonts_->shippedFiles->bold : fonts_->shippedFiles->regular, 0};
    const FontFace other{"", bold ? fonts_->shippedFiles->regular : fonts_->shippedFiles->bold, 0};
    // Bold is never faked; the other weight serves only when it covers more of the text.
    const std::size_t wantedCount = fonts_->coveredCount(wanted, chars);
    if (wantedCount == chars.size() || fonts_->coveredCount(other, chars) <= wantedCount) return wanted;
    return other;
}

bool FontLibrary::covers(const FontFace& face, std::string_view text) {
    const auto chars = decodeUtf8(text);
    return fonts_->file(face) && fonts_->coveredCount(face, chars) == chars.size();
}

}  // namespace engine::render
