#pragma once
// Text from outside (file names, settings keys, language files, decoder messages) may hold bytes that
// are not UTF-8; the log, the report and JSON need valid text.
#include <string>
#include <string_view>

namespace engine::base {

bool isValidUtf8(std::string_view text);
// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace engine::base
