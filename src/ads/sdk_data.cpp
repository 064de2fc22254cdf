/*
 * Builds the configuration record from JSON by walking a table that ties each key to a text
 * member, with the single numeric field handled separately. Load fetches the record from the store
 * and passes it to FromJson, which reports faults one by one and always returns a usable object. A
 * bad field never stops the ones after it.
 */
#include "src/ads/sdk_data.h"

#include <array>
#include <limits>
#include <utility>

#include "engine/log/log.h"
#include "engine/resources/resource_store.h"

namespace game::ads {
namespace {

// Each row pairs a JSON key with a pointer to the member it fills, so a new text field needs its
// member in SDKData, a row here and a higher array size. Too many rows for the size do not
// compile, but a size above the number of rows does, and leaves blank entries at the end.
const std::array<std::pair<std::string_view, std::string SDKData::*>, 47> kTextFields{{
    {"appName", &SDKData::appName},
    {"tdID", &SDKData::tdID},
    {"admobAndroidAppID", &SDKData::admobAndroidAppID},
    {"admobAndroidBannerID", &SDKData::admobAndroidBannerID},
    {"admobAndroidInterstitialID", &SDKData::admobAndroidInterstitialID},
    {"admobAndroidRewardVideoID", &SDKData::admobAndroidRewardVideoID},
    {"admobAndroidNatieID", &SDKData::admobAndroidNatieID},
    {"admobIOSAppID", &SDKData::admobIOSAppID},
    {"admobIOSBannerID", &SDKData::admobIOSBannerID},
    {"admobIOSInterstitialID", &SDKData::admobIOSInterstitialID},
    {"admobIOSRewardVideoID", &SDKData::admobIOSRewardVideoID},
    {"admobIOSNatieID", &SDKData::admobIOSNatieID},
    {"mtaAndroidAppKey", &SDKData::mtaAndroidAppKey},
    {"mtaIOSAppKey", &SDKData::mtaIOSAppKey},
    {"videoAdsAndroidGameId", &SDKData::videoAdsAndroidGameId},
    {"videoAdsIOSGameId", &SDKData::videoAdsIOSGameId},
    {"gadAPPID", &SDKData::gadAPPID},
    {"gadBannerPosID", &SDKData::gadBannerPosID},
    {"gadInterteristalPosID", &SDKData::gadInterteristalPosID},
    {"gadBannerPosIDV2", &SDKData::gadBannerPosIDV2},
    {"gadInterteristalPosIDV2", &SDKData::gadInterteristalPosIDV2},
    {"gadRewardVideoPosID", &SDKData::gadRewardVideoPosID},
    {"gadSplashPosID", &SDKData::gadSplashPosID},
    {"gadNativeExpressPosId", &SDKData::gadNativeExpressPosId},
    {"gadIOSAPPID", &SDKData::gadIOSAPPID},
    {"gadIOSInterPosIDV2", &SDKData::gadIOSInterPosIDV2},
    {"gadIOSBannerPosIDV2", &SDKData::gadIOSBannerPosIDV2},
    {"gadIOSReweardVideoPosID", &SDKData::gadIOSReweardVideoPosID},
    {"gadIOSNativeExpressPosID", &SDKData::gadIOSNativeExpressPosID},
    {"mtpAppKey", &SDKData::mtpAppKey},
    {"umAndroidKey", &SDKData::umAndroidKey},
    {"umIOSKey", &SDKData::umIOSKey},
    {"buglyAndroidId", &SDKData::buglyAndroidId},
    {"buglyIOSId", &SDKData::buglyIOSId},
    {"ymAppid", &SDKData::ymAppid},
    {"ymBannerId", &SDKData::ymBannerId},
    {"ymInterImageId", &SDKData::ymInterImageId},
    {"ymInterVideoId", &SDKData::ymInterVideoId},
    {"ymRewardVideoId", &SDKData::ymRewardVideoId},
    {"ttAppid", &SDKData::ttAppid},
    {"ttBannerCodeId", &SDKData::ttBannerCodeId},
    {"ttInterCodeId", &SDKData::ttInterCodeId},
    {"ttRewardVideoCodeId", &SDKData::ttRewardVideoCodeId},
    {"ttIOSAppid", &SDKData::ttIOSAppid},
    {"ttIOSBannerCodeId", &SDKData::ttIOSBannerCodeId},
    {"ttIOSInterCodeId", &SDKData::ttIOSInterCodeId},
    {"ttIOSRewardVideoCodeId", &SDKData::ttIOSRewardVideoCodeId},
}};

}  // namespace

SDKData SDKData::FromJson(const nlohmann::json& record) {
    SDKData data;
    const std::string where(kRecord);
    if (!record.is_object()) {
        engine::log::error(where + ": not an object; every ad id stays empty");
        return data;
    }
    for (const auto& [name, field] : kTextFields) {
        const auto it = record.find(name);
        if (it == record.end()) continue;
        // Nothing is converted: an id written as the number 123 instead of "123" is reported and
        // left empty, and so is an explicit null. Only a key that is absent altogether is passed
        // over silently.
        if (it->is_string())
            data.*field = it->get<std::string>();
        else
            engine::log::error(where + ": " + std::string(name) + " is not a text; it stays empty");
    }
    // The value is read as 64 bits so that its range can be checked before it is narrowed.
    // 2147483647 is accepted, while 2147483648 is one too large and leaves 0. A number written as
    // 5.0 is a floating-point value in JSON terms here and is refused too.
    if (const auto it = record.find("mtpGameId"); it != record.end()) {
        if (it->is_number_integer() && it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
            it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
            data.mtpGameId = static_cast<std::int32_t>(it->get<std::int64_t>());
        else
            engine::log::error(where + ": mtpGameId is not a 32-bit whole number; it stays 0");
    }
    return data;
}

SDKData SDKData::Load(const engine::resources::ResourceStore& store) {
    const std::optional<nlohmann::json> record = store.loadJson(kRecord);
    // The caller gets the same empty record whether the store had nothing to give or the JSON was
    // not an object; only the log tells them apart.
    if (!record) return SDKData{};
    return FromJson(*record);
}

}  // namespace game::ads
