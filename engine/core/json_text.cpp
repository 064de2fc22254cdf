/*
 * Measures bracket depth in one non-recursive pass, and hands the text to the JSON parser only
 * when it stays within the limit; a parser exception comes back as the variant's message string.
 */
#include "engine/core/json_text.h"

#include <fmt/format.h>

namespace engine::core {
namespace {

bool nestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" is refused at the third bracket.
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::variant<nlohmann::json, std::string> parseJson(std::string_view text, int maxDepth) {
    if (nestsDeeperThan(text, maxDepth)) return fmt::format("nests deeper than {} levels", maxDepth);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return std::string(e.what());
    }
}

}  // namespace engine::core
