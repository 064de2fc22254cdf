#pragma once
// The device's system language, taken from a locale name (--lang, else LC_ALL, else LANG), and the
// language file that serves it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"

namespace game::foundation {

enum class SystemLanguage {
    Chinese,  // no region or script that says which writing
    ChineseSimplified,
    ChineseTraditional,
    English,
    Unknown,  // any other language, and the "C" / "POSIX" locale
};

// A locale name such as "zh_TW.UTF-8", "zh-HK", "zh_Hans" or "en_GB@euro" (case does not matter).
SystemLanguage SystemLanguageOfLocale(std::string_view locale);

// Reads an environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// `langOption` when given, else LC_ALL, else LANG; an unset or empty one is passed over, and with none
// at all the language is Unknown.
SystemLanguage DeviceSystemLanguage(const std::optional<std::string>& langOption,
                                    const EnvironmentLookup& environment);

// "Chinese-S" for Chinese and simplified Chinese, "Chinese-T" for traditional Chinese, else "English".
std::string_view LanguageFileName(SystemLanguage language);

}  // namespace game::foundation

template <>
struct engine::core::EnumNames<game::foundation::SystemLanguage> {
    static constexpr bool known = true;
    static constexpr std::array<std::string_view, 5> names() {
        return {"Chinese", "ChineseSimplified", "ChineseTraditional", "English", "Unknown"};
    }
};
