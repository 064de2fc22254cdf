/*
 * Builds a form body by escaping each name and value byte by byte, so the separators added between
 * them stay unambiguous.
 */
#include "engine/net/form_encoding.h"

namespace engine::net {

std::string formEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed; a byte above 0x7F would then be negative and index outside
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: byte 0xE9 gives 14 and 9, so "%E9".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string encodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so the body is empty only before the first one.
        if (!body.empty()) body += '&';
        body += formEscape(name);
        body += '=';
        body += formEscape(value);
    }
    return body;
}

}  // namespace engine::net
