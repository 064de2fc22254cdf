// Util.String2Map over the lines of a text, and Util.GetDicFromText reading the same text as a
// resource (split at CR and at LF).
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "src/foundation/util.h"

using game::foundation::Util;

namespace {

// An empty text counts as trimmed, and testing that first keeps front() and back() from being
// called on it.
bool trimmed(const std::string& s) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    return s.empty() || (kWhiteSpace.find(s.front()) == std::string_view::npos &&
                         kWhiteSpace.find(s.back()) == std::string_view::npos);
}

// An empty map passes. Since values are checked as well, a line such as "a=b=c" must not come
// through as the key "a" with the value "b=c".
void checkMap(const Util::TextMap& map) {
    for (const auto& [key, value] : map) {
        fuzz::require(key.find('=') == std::string::npos, "a key holds \"=\"");
        fuzz::require(value.find('=') == std::string::npos, "a value holds \"=\"");
        fuzz::require(trimmed(key) && trimmed(value), "a key or value is not trimmed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    const std::string_view text = fuzz::asText(data, size);

    // Split at LF alone, so "a=1\r\nb=2" hands over "a=1\r" and "b=2", and String2Map has to trim
    // the CR itself.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    // Added even when empty, so the list has at least one line, also for an empty input.
    lines.emplace_back(text.substr(start));
    checkMap(Util::String2Map(lines));

    fuzzEngine->root.write("Fuzz.txt", text);
    checkMap(Util::GetDicFromText("Fuzz"));
    return 0;
}
