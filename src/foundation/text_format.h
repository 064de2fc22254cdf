#pragma once
// Numbered-placeholder formats ("{0} of {1}") of the language files, through libfmt. A malformed format
// (a stray brace, a placeholder without an argument, a width that would make a huge text) answers the
// raw text and logs one error line:
// a bad text in a language file must never stop a frame.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace game::foundation {

void ReportBadFormat(std::string_view format, std::string_view reason);
// A field's width or precision above kLargestField: fmt would pad the text out to that many characters.
inline constexpr int kLargestField = 999;
bool HasOversizedField(std::string_view format);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    if (HasOversizedField(format)) {
        ReportBadFormat(format, "a field's width or precision is above 999");
        return std::string(format);
    }
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error& e) {
        ReportBadFormat(format, e.what());
        return std::string(format);
    }
}

}  // namespace game::foundation
