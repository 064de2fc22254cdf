#pragma once
// A font file read whole into memory and opened with stb_truetype: which characters it has, and
// glyph outlines for the rasteriser.
#include <memory>
#include <string>

struct stbtt_fontinfo;

namespace engine::render {

class FontFile {
public:
    // None, with one error line, when the file cannot be read or is no font.
    static std::shared_ptr<const FontFile> open(const std::string& path, int index);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    bool hasGlyph(char32_t c) const;
    const stbtt_fontinfo& info() const { return *info_; }

private:
    FontFile() = default;
    std::string bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace engine::render
