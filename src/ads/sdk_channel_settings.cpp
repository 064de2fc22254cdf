#include "src/ads/sdk_channel_settings.h"

namespace engine::core {

bool FieldCodec<game::ads::SDKChannelSettings>::read(game::ads::SDKChannelSettings& out,
                                                     const nlohmann::json& v, const FieldReadContext& ctx) {
    if (!v.is_object() || !v.contains("channel") ||
        !FieldCodec<game::core::EChannelType>::read(out.channel, v["channel"], ctx))
        return false;
    return FieldCodec<game::ads::SDKSwitches>::read(out.switches, v, ctx);
}

}  // namespace engine::core
