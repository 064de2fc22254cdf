#pragma once
// The TT adapter: rewarded videos, express interstitials and native banners. It keeps no ready
// flags: an ad is ready while its handle is held, and showing a rewarded video or an interstitial
// gives the handle up. The network's handlers store handles on the network's thread.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/singleton.h"
#include "services/ads/simulated_ad_network.h"
#include "src/ads/e_ad_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ads {

class TTSDK : public engine::core::Singleton<TTSDK> {
public:
    static constexpr const char* kNetwork = "TT";
    // The express-ad listener's kinds.
    static constexpr int kExpressFeed = 0;
    static constexpr int kExpressBanner = 1;
    static constexpr int kExpressInterstitial = 2;

    std::string appId;
    std::string bannerCodeId;
    std::string interCodeId;
    std::string rewardVideoCodeId;
    RewardVideoCallBack rewardVideoCallBack;

    void InitCodeId();
    void LoadRewardVideoAd(const std::string& rewardName, int rewardCount, int adOrientation);
    void ShowRewardVideo(RewardVideoCallBack callback);
    bool IsRewardVideoReaday() const;
    void LoadInterAd();
    void ShowInterAd();
    bool IsInterAdReady() const;
    void LoadBannerAd();
    void ShowBannerAd();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    // The handles the network's handlers store; shared with them so a late event never dangles.
    struct Handles {
        mutable std::mutex mutex;
        std::optional<services::ads::AdId> rewardVideoAd, mExpressInterstitialAd, mExpressBannerAd,
            mExpressFeedad, mBannerAd, mIntersititialAd;
    };
    std::shared_ptr<Handles> handles_ = std::make_shared<Handles>();
    std::vector<std::shared_ptr<services::ads::AdListener>> listeners_;
    std::vector<services::ads::AdId> requested_;

    services::ads::SimulatedAdNetwork& Network();
    services::ads::AdId Request(services::ads::AdFormat format,
                                std::shared_ptr<services::ads::AdListener> listener);
    static std::optional<services::ads::AdId> Take(std::mutex& mutex,
                                                   std::optional<services::ads::AdId>& handle);
};

}  // namespace game::ads
