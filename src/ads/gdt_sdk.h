#pragma once
// The GDT adapter: one interstitial, one rewarded video and a banner, every network event logged
// with the adapter's tag. The ready flags and the armed callback are class-wide, shared by every
// instance. Events arrive on the network's thread; a second reward event of one show calls the
// callback again.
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

class GdtSDK : public engine::core::Singleton<GdtSDK> {
public:
    static constexpr const char* kNetwork = "GDT";
    static constexpr const char* kLogTag = "GDT ";

    std::string appid;
    std::string bannerPosId;
    std::string intersititialPosId;
    std::string rewardVideoPosId;
    std::string nativeExpressPosId;

    static std::atomic<bool> isInterAdLoaded;
    static std::atomic<bool> isRewardVideoLoaded;
    // Frame thread only (the reward is handed over to it).
    static RewardVideoCallBack rewardVideoCallBack;

    void InitID();
    void InitSDK();
    bool IsInterAdReady();
    void LoadInterAd(bool videoMuted);
    void ShowInterAd();
    bool IsRewardVideoReady() const;
    void LoadReardVideoAd(bool videoMuted);
    void ShowRewardVideoAd(RewardVideoCallBack callback);
    void LoadAndShowBanner();
    void CloseBannerAdView();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    std::optional<services::ads::AdId> interAd_, rewardVideoAd_, banner_;
    std::shared_ptr<AdEventHandlers> interHandlers_, rewardHandlers_, bannerHandlers_;

    services::ads::SimulatedAdNetwork& Network();
};

}  // namespace game::ads
