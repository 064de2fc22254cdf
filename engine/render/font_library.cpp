/*
 * Picks a font face for a text through fontconfig, and tells whether a given face covers a text. A
 * lookup decodes the text, tries the preferred families in their configured order, then the cached
 * answers of earlier searches, and last sorts the system's fonts for the one covering most of it.
 * Faces are compared by how many of the text's characters they cover, control characters counting
 * as covered. The maps and the cache fill on demand and hold no lock, so calls on one library must
 * not overlap.
 */
#include "engine/render/font_library.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <utility>

#include "engine/log/log.h"
#include "engine/render/lru_cache.h"
#include "engine/render/utf8.h"

namespace engine::render {
namespace {

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Destroying the set also destroys its patterns, so what is kept from a sort must be copied out
// first.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Owns its strings and a charset reference, so it outlives the pattern it was read from.
struct Candidate {
    FontFace face;
    CharSet charset;
};

// A newline (0x0A) or delete needs no glyph; a space (0x20) does.
bool drawable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

int weightFor(bool bold) {
    return bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
}

// Reads file, index, family and charset out of a matched or sorted font pattern.
std::optional<Candidate> candidateFrom(FcPattern* font, bool bold) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcCharSet* charset = nullptr;
    // Both are required: without a file there is nothing to open, and without a charset coverage
    // cannot be counted. The pointers belong to the pattern and must not be freed.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    // Stands when the pattern gives no weight, so such a face counts as regular.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    // fontconfig's own rules mark a regular face asked for in bold as one to embolden.
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    Candidate candidate;
    candidate.face.family = family ? reinterpret_cast<const char*>(family) : "";
    candidate.face.file = reinterpret_cast<const char*>(file);
    candidate.face.index = index;
    // A demi-bold face passes for bold as it is. The weight test also catches light faces that no
    // rule has flagged, such as those straight from a sort.
    candidate.face.syntheticBold = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
    candidate.charset.reset(FcCharSetCopy(charset));
    return candidate;
}

// A font can list several family names, so each index is tried until fontconfig has no more.
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

// Repeated characters count each time, so full coverage is a count equal to chars.size(). "A" and
// a newline give 2 of 2 on a face that has only the A.
std::size_t coveredCount(const FcCharSet* charset, const std::vector<Utf8Char>& chars) {
    std::size_t count = 0;
    for (const auto& c : chars)
        if (!drawable(c.code) || FcCharSetHasChar(charset, c.code)) ++count;
    return count;
}

}  // namespace

struct FontLibrary::Fonts {
    std::vector<std::string> families;
    // Preferred families resolved once per weight; a family that is not installed stays out.
    std::map<bool, std::vector<Candidate>> preferred;
    // Texts no preferred family covers go to fontconfig's sort, which is slow: keep its answers.
    LruCache<std::string, FontFace> fallbacks{64};
    // A null charset records a file that could not be read; it is not tried again.
    std::map<std::pair<std::string, int>, CharSet> charsets;  // by (file, index), for covers()
    bool reportedNoFonts = false;

    const std::vector<Candidate>& preferredFor(bool bold) {
        auto it = preferred.find(bold);
        if (it != preferred.end()) return it->second;
        std::vector<Candidate> found;
        for (const auto& family : families) {
            Pattern pattern(FcPatternCreate());
            FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddInteger(pattern.get(), FC_WEIGHT, weightFor(bold));
            // The configuration's rules go in before the defaults fill what is still unset;
            // matching expects both steps.
            FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
            FcDefaultSubstitute(pattern.get());
            FcResult result = FcResultNoMatch;
            Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
            // fontconfig answers with the nearest font even when the family is missing, so without
            // the name check a substitute would pass for a preferred family.
            if (!match || !hasFamily(match.get(), family)) continue;
            if (auto candidate = candidateFrom(match.get(), bold)) found.push_back(std::move(*candidate));
        }
        return preferred.emplace(bold, std::move(found)).first->second;
    }

    std::optional<FontFace> systemFallback(const std::vector<Utf8Char>& chars, bool bold) {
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
        // Untrimmed: trimming drops fonts whose characters earlier ones cover between them, and
        // the single face that has them all could be among those.
        std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
            FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
        std::optional<Candidate> best;
        std::size_t bestCount = 0;
        for (int i = 0; sorted && i < sorted->nfont; ++i) {
            auto candidate = candidateFrom(sorted->fonts[i], bold);
            if (!candidate) continue;
            const std::size_t count = coveredCount(candidate->charset.get(), chars);
            // Only a higher count replaces the best, so on a tie the font fontconfig ranked closer
            // stays. With counts 2, 2, 3 for three characters the first leads until the third wins
            // and ends the search.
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

FontLibrary::FontLibrary(std::vector<std::string> preferredFamilies) : fonts_(std::make_unique<Fonts>()) {
    FcInit();
    fonts_->families = std::move(preferredFamilies);
}

FontLibrary::~FontLibrary() = default;

std::optional<FontFace> FontLibrary::faceFor(std::string_view text, bool bold) {
    const auto chars = decodeUtf8(text);
    for (const auto& candidate : fonts_->preferredFor(bold))
        if (coveredCount(candidate.charset.get(), chars) == chars.size()) return candidate.face;

    // The weight's letter keeps the two answers for one text apart: "bHi" and "rHi".
    const std::string key = std::string(bold ? "b" : "r") + std::string(text);
    if (const auto* cached = fonts_->fallbacks.find(key)) return *cached;
    auto face = fonts_->systemFallback(chars, bold);
    // A failure is not cached, so the next such text searches again, but the error is logged once.
    if (!face) {
        if (!fonts_->reportedNoFonts) log::error("render: no font found through fontconfig");
        fonts_->reportedNoFonts = true;
        return std::nullopt;
    }
    return fonts_->fallbacks.put(key, *face);
}

bool FontLibrary::covers(const FontFace& face, std::string_view text) {
    auto key = std::make_pair(face.file, face.index);
    auto it = fonts_->charsets.find(key);
    if (it == fonts_->charsets.end()) {
        // Read from the file itself rather than fontconfig's cache, so this also checks faceFor().
        int faces = 0;
        Pattern scanned(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index,
                                        nullptr, &faces));
        FcCharSet* charset = nullptr;
        CharSet copy;
        if (scanned && FcPatternGetCharSet(scanned.get(), FC_CHARSET, 0, &charset) == FcResultMatch)
            copy.reset(FcCharSetCopy(charset));
        it = fonts_->charsets.emplace(key, std::move(copy)).first;
    }
    const auto chars = decodeUtf8(text);
    // An unreadable face covers nothing, not even an empty text.
    return it->second && coveredCount(it->second.get(), chars) == chars.size();
}

}  // namespace engine::render
