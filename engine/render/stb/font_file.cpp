/*
 * Reads a font file into memory and lets stb_truetype index it in place. The stbtt_fontinfo points
 * into bytes_, so both live in one FontFile that cannot be copied and is handed out by shared_ptr.
 */
#include "engine/render/stb/font_file.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::render {
namespace {

// A file past this is no font of the game's.
constexpr std::size_t kMaxFontBytes = 64 * 1024 * 1024;

}  // namespace

std::shared_ptr<const FontFile> FontFile::open(const std::string& path, int index) {
    base::FileBytes read = base::readRegularFile(path, kMaxFontBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot open font " + path + ": " + problem->reason);
        return nullptr;
    }
    std::shared_ptr<FontFile> file(new FontFile);
    // Moved into its final home before the data pointer is taken, since moving a string can
    // relocate its characters.
    file->bytes_ = std::move(std::get<std::string>(read));
    file->info_ = std::make_unique<stbtt_fontinfo>();
    const auto* data = reinterpret_cast<const unsigned char*>(file->bytes_.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, index);
    if (offset < 0 || stbtt_InitFont(file->info_.get(), data, offset) == 0) {
        log::error("render: cannot open font " + path + ": not a font file stb_truetype reads");
        return nullptr;
    }
    return file;
}

// Defined here, where stbtt_fontinfo is a complete type, as unique_ptr needs to delete it.
FontFile::~FontFile() = default;

bool FontFile::hasGlyph(char32_t c) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c)) != 0;
}

}  // namespace engine::render
