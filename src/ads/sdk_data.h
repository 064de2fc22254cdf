#pragma once
// The advertising and analytics configuration, the record "SDKData": every id the adapters read.
// All fields are text except mtpGameId.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::resources {
class ResourceStore;
}

namespace game::ads {

struct SDKData {
    static constexpr std::string_view kRecord = "SDKData";

    std::string appName;
    std::string tdID;
    std::string admobAndroidAppID;
    std::string admobAndroidBannerID;
    std::string admobAndroidInterstitialID;
    std::string admobAndroidRewardVideoID;
    std::string admobAndroidNatieID;
    std::string admobIOSAppID;
    std::string admobIOSBannerID;
    std::string admobIOSInterstitialID;
    std::string admobIOSRewardVideoID;
    std::string admobIOSNatieID;
    std::string mtaAndroidAppKey;
    std::string mtaIOSAppKey;
    std::string videoAdsAndroidGameId;
    std::string videoAdsIOSGameId;
    std::string gadAPPID;
    std::string gadBannerPosID;
    std::string gadInterteristalPosID;
    std::string gadBannerPosIDV2;
    std::string gadInterteristalPosIDV2;
    std::string gadRewardVideoPosID;
    std::string gadSplashPosID;
    std::string gadNativeExpressPosId;
    std::string gadIOSAPPID;
    std::string gadIOSInterPosIDV2;
    std::string gadIOSBannerPosIDV2;
    std::string gadIOSReweardVideoPosID;
    std::string gadIOSNativeExpressPosID;
    std::int32_t mtpGameId = 0;
    std::string mtpAppKey;
    std::string umAndroidKey;
    std::string umIOSKey;
    std::string buglyAndroidId;
    std::string buglyIOSId;
    std::string ymAppid;
    std::string ymBannerId;
    std::string ymInterImageId;
    std::string ymInterVideoId;
    std::string ymRewardVideoId;
    std::string ttAppid;
    std::string ttBannerCodeId;
    std::string ttInterCodeId;
    std::string ttRewardVideoCodeId;
    std::string ttIOSAppid;
    std::string ttIOSBannerCodeId;
    std::string ttIOSInterCodeId;
    std::string ttIOSRewardVideoCodeId;

    // The fields of a JSON object. A field that is missing stays empty; one of the wrong kind stays
    // empty too, with one error line naming it; anything but an object gives an empty record and
    // one error line.
    static SDKData FromJson(const nlohmann::json& record);
    // The record from the store; empty (after the store's error line) when it cannot be read.
    static SDKData Load(const engine::resources::ResourceStore& store);
};

}  // namespace game::ads
