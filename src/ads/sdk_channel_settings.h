#pragma once
// The ad switches and rotations of one distribution channel, as scene data gives them to
// SDKManager: {"channel": "GooglePlay", "Admob": true, "interQueue": ["Admob"], …}. A network name a
// rotation does not know is left out with one error line.
#include <vector>

#include "engine/core/field_codec.h"
#include "src/ads/e_ad_type.h"
#include "src/core/channel_type.h"

namespace game::ads {

struct SDKChannelSettings {
    core::EChannelType channel = core::EChannelType::None;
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
struct engine::core::FieldCodec<game::ads::SDKChannelSettings> {
    static bool read(game::ads::SDKChannelSettings& out, const nlohmann::json& v,
                     const FieldReadContext& ctx);
};
