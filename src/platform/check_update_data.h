#pragma once
// The update service's answer: {"code": "100", "result": {"msg", "download_url", "force_update",
// "tiptxt", "last_client_version"}}, every value text.
#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

struct CheckUpdateResultData {
    std::string msg;
    std::string download_url;
    std::string force_update;
    std::string tiptxt;
    std::string last_client_version;
};

struct CheckUpdateData {
    std::string code;
    std::optional<CheckUpdateResultData> result;

    // None unless `body` is one JSON object. A field that is absent or not text reads as the empty
    // text; a `result` that is absent or not an object reads as none.
    static std::optional<CheckUpdateData> FromJson(std::string_view body);
};

// The last "."-separated part of the version as a decimal 32-bit integer; 0 when it is not one.
int LastVersionPart(std::string_view lastClientVersion);

}  // namespace game::platform
