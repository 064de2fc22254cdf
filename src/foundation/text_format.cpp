/*
 * Scans a format for widths and precisions that are too large before libfmt expands it, and writes
 * the log line for rejected formats. The scan only looks for big numbers; other mistakes are left
 * for libfmt to throw on.
 */
#include "src/foundation/text_format.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game::foundation {

void ReportBadFormat(std::string_view format, std::string_view reason) {
    engine::log::error(fmt::format("bad text format \"{}\": {}", format, reason));
}

bool HasOversizedField(std::string_view format) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int depth = 0;        // inside a replacement field ("{0:{1}}" nests one more)
    bool inSpec = false;  // after the field's ':'
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (depth == 0) {
            if (c != '{') continue;
            if (i + 1 < format.size() && format[i + 1] == '{') {
                ++i;  // an escaped brace
                continue;
            }
            depth = 1;
            inSpec = false;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) inSpec = false;
        } else if (c == ':' && depth == 1) {
            // Digits before this colon are the argument's number and are not measured.
            inSpec = true;
        } else if (inSpec && isDigit(c)) {
            long value = 0;
            // Capping at 1000 keeps a long run of digits from overflowing: 12345 goes 1, 12, 123,
            // 1000, 1000 and is reported.
            for (; i < format.size() && isDigit(format[i]); ++i)
                value = std::min<long>(value * 10 + (format[i] - '0'), kLargestField + 1L);
            if (value > kLargestField) return true;
            // Steps back so that the outer loop's ++i lands on the character after the number,
            // which may be the closing brace.
            --i;
        }
    }
    return false;
}

}  // namespace game::foundation
