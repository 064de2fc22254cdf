/*
 * Turns one JSON entry of scene data into the ad switches and network rotations of a channel. Only
 * the channel is required; a fault in any other key is reported and the rest of the entry is still
 * read.
 */
#include "src/ads/sdk_channel_settings.h"

#include <string>

namespace engine::core {

namespace {

using game::ads::EADType;

std::vector<EADType> readQueue(const nlohmann::json& list, const char* name, const FieldReadContext& ctx) {
    std::vector<EADType> queue;
    if (!list.is_array()) {
        ctx.fail(std::string(name) + " is not a list of ad networks");
        return queue;
    }
    for (const nlohmann::json& entry : list) {
        // Only entries that read successfully are added, in list order and with repeats kept.
        // Repeats give weight: ["Admob", "Gad", "Admob"] gives Admob two turns of every three.
        EADType type = EADType::None;
        if (FieldCodec<EADType>::read(type, entry, ctx))
            queue.push_back(type);
        else
            ctx.fail("unknown ad network " + entry.dump() + " in " + name + " (left out)");
    }
    return queue;
}

}  // namespace

bool FieldCodec<game::ads::SDKChannelSettings>::read(game::ads::SDKChannelSettings& out,
                                                     const nlohmann::json& v, const FieldReadContext& ctx) {
    // An entry without a readable channel is refused before any switch or queue is touched, since
    // SDKManager picks entries by channel.
    if (!v.is_object() || !v.contains("channel") ||
        !FieldCodec<game::core::EChannelType>::read(out.channel, v["channel"], ctx))
        return false;
    const std::pair<const char*, bool game::ads::SDKChannelSettings::*> switches[] = {
        {"Admob", &game::ads::SDKChannelSettings::Admob},
        {"AdmobTest", &game::ads::SDKChannelSettings::AdmobTest},
        {"Gad", &game::ads::SDKChannelSettings::Gad},
        {"Analytics", &game::ads::SDKChannelSettings::Analytics},
        {"TT", &game::ads::SDKChannelSettings::TT},
        {"VideoAds", &game::ads::SDKChannelSettings::VideoAds},
    };
    for (const auto& [name, member] : switches)
        if (v.contains(name) && !FieldCodec<bool>::read(out.*member, v[name], ctx))
            ctx.fail(std::string(name) + " is not true or false (it stays off)");
    // A missing key leaves the queue as it was, while a value that is not a list replaces it with
    // an empty one.
    if (v.contains("rewardVideoQueue"))
        out.rewardVideoQueue = readQueue(v["rewardVideoQueue"], "rewardVideoQueue", ctx);
    if (v.contains("interQueue")) out.interQueue = readQueue(v["interQueue"], "interQueue", ctx);
    return true;
}

}  // namespace engine::core
