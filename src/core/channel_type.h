#pragma once
// The store channel through which the installed copy was distributed; None until the application
// controller has asked the native side.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/enum_names.h"

namespace game::core {

enum class EChannelType : std::int32_t {
    GooglePlay = 0,
    AppleStore = 1,
    HYKB = 2,
    CoolApk = 3,
    Game4399 = 4,
    WDJ = 5,
    TapTap = 6,
    None = 7,
};

}  // namespace game::core

template <>
struct engine::core::EnumNames<game::core::EChannelType> {
    static constexpr bool known = true;
    static constexpr auto last = game::core::EChannelType::None;
    static constexpr std::array<std::string_view, 8> names() {
        return {"GooglePlay", "AppleStore", "HYKB", "CoolApk", "Game4399", "WDJ", "TapTap", "None"};
    }
};
