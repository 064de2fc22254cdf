/*
 * Parses the update answer without throwing and reduces its version text to one comparable number.
 * A body that is no object gives no value, while a bad field inside a good object becomes empty
 * text, so callers can tell the two apart.
 */
#include "src/platform/check_update_data.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game::platform {
namespace {

std::string textField(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<CheckUpdateData> CheckUpdateData::FromJson(std::string_view body) {
    // The false turns parse exceptions off: a malformed body gives a discarded value, which fails
    // the object test below.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    CheckUpdateData data;
    data.code = textField(document, "code");
    const auto result = document.find("result");
    if (result != document.end() && result->is_object()) {
        data.result = CheckUpdateResultData{textField(*result, "msg"), textField(*result, "download_url"),
                                            textField(*result, "force_update"), textField(*result, "tiptxt"),
                                            textField(*result, "last_client_version")};
    }
    return data;
}

int LastVersionPart(std::string_view lastClientVersion) {
    const size_t dot = lastClientVersion.rfind('.');
    const std::string_view last =
        dot == std::string_view::npos ? lastClientVersion : lastClientVersion.substr(dot + 1);
    int number = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), number);
    // The whole part must be consumed: "1.0.27" gives 27, while "1.0.27b" stops at the b and gives
    // 0.
    if (ec != std::errc() || end != last.data() + last.size()) return 0;
    return number;
}

}  // namespace game::platform
