// The browser's fonts: the game's shipped faces, which the page registers as one CSS family in two
// weights before the game starts. The browser's own fallback draws any character they lack, so every
// text is covered.
#include "engine/render/font_library.h"

namespace engine::render {
namespace {
constexpr const char* kShippedFamily = "ravo";
}

std::optional<ShippedFonts> findShippedFonts() {
    return ShippedFonts{kShippedFamily, kShippedFamily};
}

struct FontLibrary::Fonts {
    std::string family;
};

std::vector<std::string> FontLibrary::defaultFamilies() {
    return {kShippedFamily};
}

FontLibrary::FontLibrary(std::vector<std::string> preferredFamilies, std::optional<ShippedFonts> shipped)
    : fonts_(std::make_unique<Fonts>()) {
    fonts_->family = shipped                      ? shipped->regular
                     : !preferredFamilies.empty() ? preferredFamilies.front()
                                                  : kShippedFamily;
}

FontLibrary::~FontLibrary() = default;

std::optional<FontFace> FontLibrary::faceFor(std::string_view, bool bold) {
    return FontFace{fonts_->family, "", bold ? 1 : 0};
}

bool FontLibrary::covers(const FontFace&, std::string_view) {
    return true;
}

}  // namespace engine::render
