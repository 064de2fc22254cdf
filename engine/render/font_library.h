#pragma once
// Finds font files through fontconfig: for a given text, a face that has a glyph for every one
// of its characters, preferring a configured list of families.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct FontFace {
    std::string family;
    std::string file;
    int index = 0;               // face within a collection file (.ttc)
    bool syntheticBold = false;  // bold was asked for but the family has no bold face
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

class FontLibrary {
public:
    // A Chinese-capable family first, then a Latin one.
    static std::vector<std::string> defaultFamilies();

    explicit FontLibrary(std::vector<std::string> preferredFamilies = defaultFamilies());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The first installed preferred family that covers every character of text; failing that the
    // system's closest font that does; failing that the one covering most of it. None (with one
    // error line, once) only when the system has no usable font at all.
    std::optional<FontFace> faceFor(std::string_view text, bool bold);

    // Whether face has a glyph for every character of text (control characters aside).
    bool covers(const FontFace& face, std::string_view text);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine::render
