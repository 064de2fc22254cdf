#pragma once
// The AdMob adapter: at most one interstitial, one rewarded video and one banner, a ready flag per
// full-screen format, and the reward handed to the caller's callback on the frame thread. The
// network's events arrive on its own thread; the handlers only set flags, log, or hand work over.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/singleton.h"
#include "services/ads/simulated_ad_network.h"
#include "src/ads/e_ad_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ads {

struct AdEventHandlers;

class AdmobSDK : public engine::core::Singleton<AdmobSDK> {
public:
    static constexpr const char* kNetwork = "AdMob";
    // The network's published sample units, used in test mode.
    static constexpr const char* kTestBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardVideoID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kTestNativeID = "ca-app-pub-3940256099942544/2247696110";

    bool admobTest = false;
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardVideoID;
    std::string nativeID;
    RewardVideoCallBack rewardVideoCallBack;

    void InitAdmob(bool isTest);
    void InitAdmobID();
    void LoadAndShowBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterAd();
    void ShowInterAd();
    bool IsInterAdReady() const;
    void LoadRewardVideo();
    void ShowRewardVideo(RewardVideoCallBack callBack);
    bool IsRewardVideoReady() const;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    // Shared with the handlers, so a late event never reaches a destroyed adapter.
    struct Flags {
        std::atomic<bool> isInterAdLoad{false};
        std::atomic<bool> isRewardADLoad{false};
    };
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
    std::optional<services::ads::AdId> interstitialAd_, rewardedAd_, bannerView_;
    std::shared_ptr<AdEventHandlers> interHandlers_, rewardHandlers_, bannerHandlers_;

    services::ads::SimulatedAdNetwork& Network();
};

}  // namespace game::ads
