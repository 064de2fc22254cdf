#pragma once
// The ad networks the mediation knows, and the shape of a reward callback.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/field_codec.h"

namespace game::ads {

enum class EADType : std::int32_t {
    VideoAds = 0,
    Admob = 1,
    Gad = 2,
    TT = 3,
    Yomob = 4,  // no adapter exists
    None = 5,
};

using RewardVideoCallBack = std::function<void()>;

}  // namespace game::ads

template <>
struct engine::core::EnumNames<game::ads::EADType> {
    static constexpr bool known = true;
    static constexpr auto last = game::ads::EADType::None;
    static constexpr std::array<std::string_view, 6> names() {
        return {"VideoAds", "Admob", "Gad", "TT", "Yomob", "None"};
    }
};
