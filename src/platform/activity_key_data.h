#pragma once
// The gift-code service's answer {"code": "...", "msg": "..."} and the toast the game shows for a code.
#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

struct ActivityKeyData {
    std::string code;
    std::string msg;

    // None unless `body` is one JSON object. A field that is absent or not text reads as the empty text.
    static std::optional<ActivityKeyData> FromJson(std::string_view body);
};

// The toast text for a result code; the empty text for every code outside the table (113 among them).
// Logs "------code:{0} message{1}".
std::string GetKeyCodeTip(std::string_view code);

// The code with leading and trailing white space removed: ASCII white space, the no-break space and
// the ideographic space an input method types.
std::string TrimActivityKey(std::string_view key);

}  // namespace game::platform
