#pragma once
// The device's system language, taken from a locale name (--lang, else LC_ALL, else LANG).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/device/environment.h"

namespace engine::device {

enum class SystemLanguage {
    Chinese,  // no region or script that says which writing
    ChineseSimplified,
    ChineseTraditional,
    English,
    Unknown,  // any other language, and the "C" / "POSIX" locale
};

// A locale name such as "zh_TW.UTF-8", "zh-HK", "zh_Hans" or "en_GB@euro" (case does not matter).
SystemLanguage SystemLanguageOfLocale(std::string_view locale);

// `langOption` when given, else LC_ALL, else LANG; an unset or empty one is passed over, and with none
// at all the language is Unknown.
SystemLanguage DeviceSystemLanguage(const std::optional<std::string>& langOption,
                                    const EnvironmentLookup& environment);

}  // namespace engine::device

template <>
struct engine::core::EnumNames<engine::device::SystemLanguage> {
    static constexpr bool known = true;
    static constexpr auto last = engine::device::SystemLanguage::Unknown;
    static constexpr std::array<std::string_view, 5> names() {
        return {"Chinese", "ChineseSimplified", "ChineseTraditional", "English", "Unknown"};
    }
};
