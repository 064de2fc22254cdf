/*
 * Turns a locale name into a system language by splitting it into lower-case parts: the first part
 * gives the language, and for Chinese a later one picks the script.
 */
#include "engine/device/device_language.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine::device {
namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_tw.utf-8@x" → {"zh", "tw"}.
std::vector<std::string> localeParts(std::string_view locale) {
    const std::string lower = lowerCase(locale.substr(0, locale.find_first_of(".@")));
    std::vector<std::string> parts;
    size_t start = 0;
    // With <= even an empty name yields one empty part, so parts.front() has something to read.
    while (start <= lower.size()) {
        const size_t end = std::min(lower.find_first_of("_-", start), lower.size());
        parts.push_back(lower.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

SystemLanguage SystemLanguageOfLocale(std::string_view locale) {
    const std::vector<std::string> parts = localeParts(locale);
    if (parts.front() == "en") return SystemLanguage::English;
    if (parts.front() != "zh") return SystemLanguage::Unknown;
    // The first part that is recognised decides: "zh_Hans_HK" is simplified, because "hans" comes
    // before "hk". With none recognised, plain Chinese is the answer.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "cn" || p == "sg" || p == "hans") return SystemLanguage::ChineseSimplified;
        if (p == "tw" || p == "hk" || p == "mo" || p == "hant") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

// The first non-empty source decides, even when it maps to Unknown: with LC_ALL set to "C", LANG
// is not read.
SystemLanguage DeviceSystemLanguage(const std::optional<std::string>& langOption,
                                    const EnvironmentLookup& environment) {
    if (langOption && !langOption->empty()) return SystemLanguageOfLocale(*langOption);
    for (std::string_view name : {"LC_ALL", "LANG"}) {
        const std::optional<std::string> value = environment ? environment(name) : std::nullopt;
        if (value && !value->empty()) return SystemLanguageOfLocale(*value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine::device
