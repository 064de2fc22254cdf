/*
 * Chooses a font face for a text, going from cheap sources to costly ones, and locates the game's
 * own font files. A lookup tries the shipped face of the weight, then the preferred families, then
 * cached answers, then a sort of all the system's fonts; the first three must cover the whole text
 * or have been found for it before, while the sort settles for the best there is. Shipped faces
 * and coverage checks share one store of scanned files. Results are kept for the library's
 * lifetime, except the sort's, and no lock guards them, so calls on one library must not overlap.
 */
#include "engine/render/font_library.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <filesystem>
#include <map>
#include <utility>

#include "engine/log/log.h"
#include "engine/render/lru_cache.h"
#include "engine/render/utf8.h"

namespace engine::render {
namespace {

// Charsets are reference counted: this gives up one reference, and fontconfig frees the set with
// the last.
struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The set takes its patterns with it, so a candidate must hold copies rather than pointers into
// them.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

struct Candidate {
    FontFace face;
    CharSet charset;
};

// Characters below 0x20 and delete (0x7F) are never looked up in a font, so a tab or newline
// cannot make a face fail.
bool drawable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

int weightFor(bool bold) {
    return bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
}

// Reads file, index, family and charset out of a matched or sorted font pattern.
std::optional<Candidate> candidateFrom(FcPattern* font) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    Candidate candidate;
    candidate.face.family = family ? reinterpret_cast<const char*>(family) : "";
    candidate.face.file = reinterpret_cast<const char*>(file);
    candidate.face.index = index;
    // Takes a reference of its own, since the pattern's charset goes when the pattern does.
    candidate.charset.reset(FcCharSetCopy(charset));
    return candidate;
}

// Looks through all the names the font lists, ignoring letter case, as the configured name need
// not be the first.
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

// Counts positions, not distinct characters: "AAB" on a face with only A gives 2 of 3. Callers
// compare the result with chars.size() for full coverage.
std::size_t coveredCount(const FcCharSet* charset, const std::vector<Utf8Char>& chars) {
    std::size_t count = 0;
    for (const auto& c : chars)
        if (!drawable(c.code) || FcCharSetHasChar(charset, c.code)) ++count;
    return count;
}

// A font file's family and charset, read from the file itself rather than fontconfig's cache.
struct ScannedFace {
    std::string family;
    CharSet charset;
};

// A null charset in the result means the file could not be read or gave no charset. The strings
// and charset are taken over before the pattern, which owns the originals, is destroyed.
ScannedFace scanFile(const std::string& file, int index) {
    ScannedFace scanned;
    int faces = 0;
    Pattern pattern(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), index, nullptr, &faces));
    if (!pattern) return scanned;
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &charset) == FcResultMatch)
        scanned.charset.reset(FcCharSetCopy(charset));
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        scanned.family = reinterpret_cast<const char*>(family);
    return scanned;
}

// With the error code a path that cannot be examined counts as no file instead of throwing.
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Both files must be in the same folder, so the two weights never come from different places.
std::optional<ShippedFonts> findShippedFonts() {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two levels up from the program: /usr/bin/game looks in /usr/share/ravogame/fonts. If the
    // link cannot be read, only the build's folder is tried.
    if (!ec) folders.push_back(exe.parent_path().parent_path() / "share/ravogame/fonts");
    folders.emplace_back(RAVO_BUILT_FONTS);
    for (const auto& folder : folders)
        if (isFile(folder / "Regular.otf") && isFile(folder / "Bold.otf"))
            return ShippedFonts{(folder / "Regular.otf").string(), (folder / "Bold.otf").string()};
    return std::nullopt;
}

namespace {

// The charset is borrowed from the scanned map and is set in every face shippedFor hands out.
struct ShippedFace {
    FontFace face;
    const FcCharSet* charset = nullptr;
};

}  // namespace

struct FontLibrary::Fonts {
    std::vector<std::string> families;
    std::optional<ShippedFonts> shippedFiles;
    std::map<bool, std::optional<ShippedFace>> shipped;  // by weight, read on first use
    // Only a text the shipped faces lack needs fontconfig, whose start reads the system's font cache.
    bool fontconfigStarted = false;
    // Preferred families resolved once per weight; a family that is not installed stays out.
    std::map<bool, std::vector<Candidate>> preferred;
    // Texts no preferred family covers go to fontconfig's sort, which is slow: keep its answers.
    LruCache<std::string, FontFace> fallbacks{64};
    // Entries must not be erased or replaced, as shipped faces point at their charsets. Failed
    // scans stay too, so a bad file is read once.
    std::map<std::pair<std::string, int>, ScannedFace> scanned;  // by (file, index)
    bool reportedNoFonts = false;

    // Has to run before any matching or sorting, so both methods that do either call it first;
    // later calls do nothing.
    void startFontconfig() {
        if (!fontconfigStarted) FcInit();
        fontconfigStarted = true;
    }

    // The reference stays valid as more files are added, because a map does not move its entries.
    const ScannedFace& scan(const std::string& file, int index) {
        auto key = std::make_pair(file, index);
        auto it = scanned.find(key);
        if (it == scanned.end()) it = scanned.emplace(key, scanFile(file, index)).first;
        return it->second;
    }

    // An empty answer is remembered as well, so a font that cannot be read is logged once per
    // weight and then passed over. This path leaves fontconfig's start alone.
    const std::optional<ShippedFace>& shippedFor(bool bold) {
        auto it = shipped.find(bold);
        if (it != shipped.end()) return it->second;
        std::optional<ShippedFace> face;
        if (shippedFiles) {
            ShippedFace loaded;
            loaded.face.file = bold ? shippedFiles->bold : shippedFiles->regular;
            const ScannedFace& file = scan(loaded.face.file, 0);
            loaded.face.family = file.family;
            loaded.charset = file.charset.get();
            if (loaded.charset) {
                face = std::move(loaded);
            } else {
                log::error("render: the game's font " + (bold ? shippedFiles->bold : shippedFiles->regular) +
                           " cannot be read; the system's fonts serve instead");
            }
        }
        return shipped.emplace(bold, std::move(face)).first->second;
    }

    const std::vector<Candidate>& preferredFor(bool bold) {
        auto it = preferred.find(bold);
        if (it != preferred.end()) return it->second;
        startFontconfig();
        std::vector<Candidate> found;
        for (const auto& family : families) {
            Pattern pattern(FcPatternCreate());
            FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddInteger(pattern.get(), FC_WEIGHT, weightFor(bold));
            FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute(pattern.get());
            FcResult result = FcResultNoMatch;
            Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
            // A match is only the nearest font, so asking for a family that is not installed
            // yields another one; the name check drops it.
            if (!match || !hasFamily(match.get(), family)) continue;
            if (auto candidate = candidateFrom(match.get())) found.push_back(std::move(*candidate));
        }
        return preferred.emplace(bold, std::move(found)).first->second;
    }

    // Asks for no family, only for the text's characters, the weight and a scalable font, and
    // leaves the ranking to fontconfig. None when the sort gives no usable font.
    std::optional<FontFace> systemFallback(const std::vector<Utf8Char>& chars, bool bold) {
        startFontconfig();
        CharSet wanted(FcCharSetCreate());
        for (const auto& c : chars)
            if (drawable(c.code)) FcCharSetAddChar(wanted.get(), c.code);
        Pattern pattern(FcPatternCreate());
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, weightFor(bold));
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        // Kept untrimmed because one face must serve the whole text. If the first font has A, the
        // second B and the third both, trimming would drop the third as adding nothing.
        std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
            FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
        std::optional<Candidate> best;
        std::size_t bestCount = 0;
        for (int i = 0; sorted && i < sorted->nfont; ++i) {
            auto candidate = candidateFrom(sorted->fonts[i]);
            if (!candidate) continue;
            const std::size_t count = coveredCount(candidate->charset.get(), chars);
            // The first usable font is taken even at a count of 0, so some face comes back
            // whenever one exists. After that only a strictly better count wins, which keeps
            // fontconfig's order on ties.
            if (!best || count > bestCount) {
                bestCount = count;
                best = std::move(candidate);
            }
            if (bestCount == chars.size()) break;
        }
        if (!best) return std::nullopt;
        return best->face;
    }
};

std::vector<std::string> FontLibrary::defaultFamilies() {
    return {"WenQuanYi Micro Hei", "DejaVu Sans"};
}

FontLibrary::FontLibrary(std::vector<std::string> preferredFamilies, std::optional<ShippedFonts> shipped)
    : fonts_(std::make_unique<Fonts>()) {
    fonts_->families = std::move(preferredFamilies);
    fonts_->shippedFiles = std::move(shipped);
}

// Defined here, where Fonts is complete, as the unique_ptr needs that to delete it.
FontLibrary::~FontLibrary() = default;

std::optional<FontFace> FontLibrary::faceFor(std::string_view text, bool bold) {
    const auto chars = decodeUtf8(text);
    // A text the shipped face covers returns here, before anything starts fontconfig. An empty
    // text counts as covered, 0 of 0.
    if (const auto& shipped = fonts_->shippedFor(bold);
        shipped && coveredCount(shipped->charset, chars) == chars.size())
        return shipped->face;
    for (const auto& candidate : fonts_->preferredFor(bold))
        if (coveredCount(candidate.charset.get(), chars) == chars.size()) return candidate.face;

    // One letter for the weight, then the text, so bold and regular answers cannot collide.
    std::string key(bold ? "b" : "r");
    key += text;
    if (const auto* cached = fonts_->fallbacks.find(key)) return *cached;
    auto face = fonts_->systemFallback(chars, bold);
    if (!face) {
        if (!fonts_->reportedNoFonts) log::error("render: no font found through fontconfig");
        fonts_->reportedNoFonts = true;
        return std::nullopt;
    }
    return fonts_->fallbacks.put(key, *face);
}

bool FontLibrary::covers(const FontFace& face, std::string_view text) {
    // Read from the file itself rather than fontconfig's cache, so this also checks faceFor().
    const FcCharSet* charset = fonts_->scan(face.file, face.index).charset.get();
    const auto chars = decodeUtf8(text);
    // The null test comes first, so a file that could not be scanned covers no text, an empty one
    // included.
    return charset && coveredCount(charset, chars) == chars.size();
}

}  // namespace engine::render
