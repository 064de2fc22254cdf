#pragma once
// Splitting UTF-8 text into characters, for font coverage and line breaking.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::render {

struct Utf8Char {
    char32_t code = 0;
    std::size_t offset = 0;  // byte position in the text
    std::size_t length = 0;  // bytes
};

// Malformed bytes come out one at a time as U+FFFD so no input is ever lost or over-read.
std::vector<Utf8Char> decodeUtf8(std::string_view text);

// Han ideographs, kana, hangul and full-width forms: scripts that may wrap between any two characters.
bool isWideScript(char32_t c);

}  // namespace engine::render
