#pragma once
// The body of an application/x-www-form-urlencoded POST: name=value pairs joined by "&", in order.
#include <string>
#include <string_view>

#include "engine/net/http_exchange.h"

namespace engine::net {

// Letters, digits and "-._~" stay; a space becomes "+"; every other byte becomes %XX (upper case).
std::string formEscape(std::string_view text);
std::string encodeForm(const FormFields& fields);

}  // namespace engine::net
