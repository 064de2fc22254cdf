/*
 * Fills the string table from a text resource and answers lookups from it. onCreated picks the
 * file by the device's language, and SetLanguage finds its path in languages, loads it and parses
 * it line by line. The old table is cleared only once the new text is in hand, so a failed load
 * leaves the earlier texts in use.
 */
#include "src/foundation/localization.h"

#include <fmt/format.h>

#include <optional>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "src/core/enum_name.h"
#include "src/foundation/language_file.h"

namespace game::foundation {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string_view trim(std::string_view text) {
    const size_t start = text.find_first_not_of(kWhiteSpace);
    // Text that is all white space has no first character to start from and comes back empty.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kWhiteSpace) - start + 1);
}

std::string_view assetName(std::string_view path) {
    const size_t slash = path.rfind('/');
    // "Language/English" gives "English"; a path without a slash is its own name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string withLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length check keeps a backslash at the very end from reading past the text; it is
        // copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void Localization::SetLanguage(std::string_view language) {
    const auto file = std::find_if(languages.begin(), languages.end(),
                                   [&](const std::string& path) { return assetName(path) == language; });
    if (file == languages.end()) return;
    engine::core::Engine* running = engine();
    // Without an engine there is no resource store to load from, so the table stays as it is.
    if (!running) return;
    const std::optional<std::string> text =
        running->service<engine::resources::ResourceService>().store().loadText(*file);
    if (!text) return;  // the store logged why

    curLanguageDic.clear();
    std::string_view rest = *text;
    while (!rest.empty()) {
        // On a last line without a line break, end is npos: substr then takes all that is left,
        // and rest becomes empty, which ends the loop.
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Only the first "=" separates, so "title = a=b" gives the key "title" and the text "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key(trim(line.substr(0, equals)));
        // Trimmed before the line breaks are put in, so a written backslash-n at either end of a
        // text survives. Trimming also drops the carriage return of files with Windows line ends.
        std::string value = withLineBreaks(trim(line.substr(equals + 1)));
        // A repeated key is a mistake in the file: say so, and let the later line win.
        if (!curLanguageDic.insert_or_assign(key, std::move(value)).second)
            engine::log::error(
                fmt::format("language file {}: key \"{}\" occurs more than once", language, key));
    }
}

std::string Localization::GetString(std::string_view key) const {
    const auto it = curLanguageDic.find(key);
    return it == curLanguageDic.end() ? std::string() : it->second;
}

void Localization::onCreated() {
    const engine::device::SystemLanguage language = engine()->service<engine::device::Device>().language();
    SetLanguage(LanguageFileName(language));
    // Logs the device's language, whether or not its file could be loaded.
    engine::log::plain("language :" + core::enumName(language));
}

}  // namespace game::foundation
