/*
 * Splits UTF-8 bytes into code points that keep their byte offsets, so callers can slice the
 * original text by character, and tells which code points belong to scripts that wrap without
 * spaces.
 */
#include "engine/render/utf8.h"

namespace engine::render {

std::vector<Utf8Char> decodeUtf8(std::string_view text) {
    std::vector<Utf8Char> chars;
    chars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        char32_t smallest = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else if (lead >= 0xE0) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0x80) {
            length = 0;  // a stray continuation byte or an invalid lead
        }
        // The length is checked before the continuation bytes are read, so a sequence cut off at
        // the end is not read past the text.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are refused: E0 80 AF decodes to
        // 0x2F, below the 0x800 a three-byte form must reach.
        if (valid && length > 1 && (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            // Only one byte is consumed, so E4 41 gives U+FFFD and then "A".
            chars.push_back({0xFFFD, i, 1});
            ++i;
            continue;
        }
        chars.push_back({code, i, length});
        i += length;
    }
    return chars;
}

bool isWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

}  // namespace engine::render
