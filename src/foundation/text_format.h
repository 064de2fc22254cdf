#pragma once
// Numbered-placeholder formats ("{0} of {1}") of the language files, through libfmt. A malformed format
// (a stray brace, a placeholder without an argument) answers the raw text and logs one error line:
// a bad text in a language file must never stop a frame.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace game::foundation {

void ReportBadFormat(std::string_view format, std::string_view reason);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error& e) {
        ReportBadFormat(format, e.what());
        return std::string(format);
    }
}

}  // namespace game::foundation
