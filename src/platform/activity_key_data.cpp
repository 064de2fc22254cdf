/*
 * Handles the text side of redeeming a gift code: FromJson reads the reply, GetKeyCodeTip turns a
 * result code into the message for the player, and TrimActivityKey strips the white space around a
 * key. The functions share no state, and unusable input shows up as nullopt or an empty string.
 */
#include "src/platform/activity_key_data.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.h"
#include "src/foundation/text_format.h"

namespace game::platform {
namespace {

// A missing field and one of another type both give an empty string, so a numeric 100 is not read
// as "100".
std::string textField(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The array size is fixed, so a new entry needs the 16 raised as well. There is no entry for 113.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTips{{
    {"100", "兑换成功"},
    {"101", "请求过期，请尝试校准你的手机时间。"},
    {"102", "token错误，请重试！"},
    {"103", "礼包码格式错误"},
    {"104", "礼包码不存在或类型错误"},
    {"105", "礼包码维护中"},
    {"106", "礼包码尚未开启"},
    {"107", "礼包码已过期"},
    {"108", "礼包码已被使用"},
    {"109", "服务器开小差了，请重试！"},
    {"110", "请求非法"},
    {"111", "礼包编号不能为空"},
    {"112", "112"},
    {"114", "礼包验证中，请稍后"},
    {"115", "礼包码不存在"},
    {"116", "设备号为空或格式错误"},
}};

// Length of the white space that starts `text`, 0 when it does not start with any.
size_t leadingSpace(std::string_view text) {
    if (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) return 1;
    // The results count bytes, not characters: in UTF-8 the no-break space takes two and the
    // ideographic space three.
    if (text.starts_with("\u00a0")) return 2;
    if (text.starts_with("\u3000")) return 3;
    return 0;
}

// Matching the whole byte sequence at the end keeps the trim from cutting a character in half.
size_t trailingSpace(std::string_view text) {
    if (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) return 1;
    if (text.ends_with("\u00a0")) return 2;
    if (text.ends_with("\u3000")) return 3;
    return 0;
}

}  // namespace

std::optional<ActivityKeyData> ActivityKeyData::FromJson(std::string_view body) {
    // With exceptions switched off, malformed text parses to a discarded value, which fails the
    // object test below just as an array or a number does.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return ActivityKeyData{textField(document, "code"), textField(document, "msg")};
}

// A code that is not in the table gives an empty tip, which the caller has to expect.
std::string GetKeyCodeTip(std::string_view code) {
    std::string tip;
    for (const auto& [key, text] : kTips)
        if (key == code) tip = text;
    engine::log::plain(foundation::FormatText("------code:{0} message{1}", code, tip));
    return tip;
}

// Each pass removes one space character until none is left at that end. Spaces inside the key
// stay, and a key made only of spaces becomes empty.
std::string TrimActivityKey(std::string_view key) {
    while (size_t n = leadingSpace(key)) key.remove_prefix(n);
    while (size_t n = trailingSpace(key)) key.remove_suffix(n);
    return std::string(key);
}

}  // namespace game::platform
