#pragma once
// The MD5 digest (RFC 1321) as 32 lower-case hexadecimal characters.
#include <string>
#include <string_view>

namespace engine::net {

std::string md5Hex(std::string_view bytes);

}  // namespace engine::net
