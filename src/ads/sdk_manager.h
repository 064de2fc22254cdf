#pragma once
// The one door through which the game asks for advertising. Before its first frame it applies the
// switches and rotations scene data gives for the current channel, and makes one child object per
// enabled network with that network's adapter. Rewarded videos and interstitials go to the network
// the rotation picks; the reward reaches the caller's callback on the frame thread. Every request
// is also recorded, in order, in a call log that tests and the scripted driver read.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "src/ads/e_ad_type.h"
#include "src/ads/sdk_channel_settings.h"
#include "src/ads/sdk_data.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ads {

class AdmobSDK;
class GdtSDK;
class TTSDK;

class SDKManager : public engine::core::Singleton<SDKManager> {
public:
    // Scene configuration; an entry of `channels` for the current channel takes their place.
    bool Admob = false;
    bool AdmobTest = false;
    bool Gad = false;
    bool Analytics = false;
    bool TT = false;
    bool VideoAds = false;
    std::vector<EADType> rewardVideoQueue;
    std::vector<EADType> interQueue;
    std::vector<SDKChannelSettings> channels;
    // Read by nothing.
    EADType bannerAdType = EADType::None;
    int ttRewardVideoOri = 0;
    std::vector<EADType> iosRewardVideoQueue;
    std::vector<EADType> iosInterQueue;

    int curRewardVideoIndex = 0;
    int curInterIndex = 0;
    RewardVideoCallBack rewardVideoCallBack;

    // The record "SDKData", read once on first use.
    const SDKData& SdkData();

    // Preloads an interstitial on every enabled network; nothing waits for it.
    void LoadInterAd();
    // Shows an interstitial from the network the interstitial rotation picks (a load when it has none).
    void ShowInterAd();
    void LoadRewardVideo();
    // Shows a rewarded video from the network the rotation picks; `callback` runs once the viewer has
    // earned the reward, and never when nothing is shown or the video is closed early.
    void ShowRewardVideo(RewardVideoCallBack callback);
    // The banner of the network the interstitial rotation picks; HideBanner takes every banner away.
    void ShowBanner();
    void HideBanner();

    // The next entry of a rotation, starting again at the first after the last; None for an empty one.
    EADType GetNextRewardVideoType();
    EADType GetNextInterType();

    // "LoadInterAd" and "ShowInterAd", one entry per request, oldest first.
    const std::vector<std::string>& callLog() const { return callLog_; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    std::vector<std::string> callLog_;
    std::optional<SDKData> sdkData_;
    engine::core::Ref<AdmobSDK> admob_;
    engine::core::Ref<GdtSDK> gdt_;
    engine::core::Ref<TTSDK> tt_;

    void InitSdk();
    void SetParent(engine::core::SceneObject& obj);
    void ApplyChannelSettings();
    void LoadAdmobRewardVideo();
    void ShowAdmobRewardVideo();
    void LoadGadRewardVideo();
    void ShowGadRewardVideo();
    void LoadTTRewardVideo();
    void ShowTTRewardVideo();
    // The adapter's reward: the caller's callback, once, then the next video is prepared.
    void RewardVideoCompleted();
    static EADType NextOf(const std::vector<EADType>& queue, int& index);
};

}  // namespace game::ads
