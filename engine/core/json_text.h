#pragma once
// Parsing JSON that comes from files: nesting is bounded before the parser sees the text, so no
// reader (and no error line that prints a value) recurses without end on a hostile file.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace engine::core {

// Deep enough for every scene and template the game has (objects nest 64 deep at most).
inline constexpr int kMaxJsonDepth = 256;

// The document, or why it is not one ("nests deeper than 256 levels", the parser's message).
std::variant<nlohmann::json, std::string> parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine::core
