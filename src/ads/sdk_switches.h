#pragma once
// Which ad networks run and in which order they are asked, as scene data gives them:
// {"Admob": true, "interQueue": ["Admob"], …}. A network name a rotation does not know is left out
// with one error line.
#include <vector>

#include "engine/core/field_codec.h"
#include "src/ads/e_ad_type.h"

namespace game::ads {

struct SDKSwitches {
    bool Admob = false;
    bool AdmobTest = false;
    bool Gad = false;
    bool Analytics = false;
    bool TT = false;
    bool VideoAds = false;
    std::vector<EADType> rewardVideoQueue;
    std::vector<EADType> interQueue;
};

}  // namespace game::ads

template <>
struct engine::core::FieldCodec<game::ads::SDKSwitches> {
    static bool read(game::ads::SDKSwitches& out, const nlohmann::json& v, const FieldReadContext& ctx);
};
