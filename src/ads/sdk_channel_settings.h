#pragma once
// The ad switches and rotations of one distribution channel, as scene data gives them to
// SDKManager: {"channel": "GooglePlay", "Admob": true, "interQueue": ["Admob"], …}.
#include "engine/core/field_codec.h"
#include "src/ads/sdk_switches.h"
#include "src/core/channel_type.h"

namespace game::ads {

struct SDKChannelSettings {
    core::EChannelType channel = core::EChannelType::None;
    SDKSwitches switches;
};

}  // namespace game::ads

template <>
struct engine::core::FieldCodec<game::ads::SDKChannelSettings> {
    static bool read(game::ads::SDKChannelSettings& out, const nlohmann::json& v,
                     const FieldReadContext& ctx);
};
