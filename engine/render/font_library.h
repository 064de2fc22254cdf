#pragma once
// Finds font files: for a given text, a face that has a glyph for every one of its characters. The
// game's own faces come first; then, through fontconfig, a configured list of families and whatever
// else the system has.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct FontFace {
    std::string family;
    std::string file;
    int index = 0;  // face within a collection file (.ttc)
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The game's own regular and bold font files, cut at build time to the characters it shows.
struct ShippedFonts {
    std::string regular;
    std::string bold;
};

// Beside an installed program (share/ravogame/fonts), else the build's; none when neither holds both.
std::optional<ShippedFonts> findShippedFonts();

class FontLibrary {
public:
    // A Chinese-capable family first, then a Latin one.
    static std::vector<std::string> defaultFamilies();

    explicit FontLibrary(std::vector<std::string> preferredFamilies = defaultFamilies(),
                         std::optional<ShippedFonts> shipped = std::nullopt);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The shipped face of that weight when it covers every character of text; else the first
    // installed preferred family that does; failing that the system's closest font that does; failing
    // that the one covering most of it. A family without a bold face gives its regular one: bold is
    // never faked. None (with one error line, once) only when there is no usable font at all.
    std::optional<FontFace> faceFor(std::string_view text, bool bold);

    // Whether face has a glyph for every character of text (control characters aside).
    bool covers(const FontFace& face, std::string_view text);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine::render
