/*
 * Splits the text into lines first and looks for the id afterwards, so the result keeps the lines
 * without an id too.
 */
#include "src/platform/ravo_txt.h"

namespace game::platform {
namespace {

constexpr std::string_view kPrefix = "utid:";

// Joins the pieces between the prefixes: "utid:12utid:3" gives "123".
std::string withoutEveryPrefix(std::string_view line) {
    std::string out;
    for (size_t at = 0;;) {
        const size_t found = line.find(kPrefix, at);
        out.append(line.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos) return out;
        at = found + kPrefix.size();
    }
}

}  // namespace

RavoTxt RavoTxt::Read(std::string_view content) {
    RavoTxt read;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find_first_of("\r\n", start);
        const std::string_view line =
            content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        read.lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        // CR LF is skipped as one break, so "a\r\nb" gives two lines, while "a\n\nb" keeps the
        // empty one between. A break at the very end adds no line, because start then equals the
        // size.
        start = end + (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
    }
    for (const std::string& line : read.lines)
        if (line.starts_with(kPrefix)) read.id = withoutEveryPrefix(line);
    return read;
}

}  // namespace game::platform
