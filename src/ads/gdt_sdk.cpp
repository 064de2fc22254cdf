/*
 * Runs the same three ad formats on a second network, with readiness and the reward callback held
 * in static members instead of per instance. The handlers for loaded events can therefore raise
 * the flags without capturing the adapter. Interstitials and rewarded videos go from load to the
 * loaded event to show, and the show takes the flag down again; a banner is shown by its own
 * loaded event. The reward alone goes through the frame thread, where the callback is read and
 * called.
 */
#include "src/ads/gdt_sdk.h"

#include <atomic>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "services/ads/ad_networks.h"
#include "src/ads/ad_event_handlers.h"
#include "src/ads/sdk_manager.h"

namespace game::ads {

using services::ads::AdFormat;

// Being static, a flag can outlive the instance that raised it. The ready checks therefore also
// ask for an ad id held by this instance, and each load lowers the flag before it requests an ad.
std::atomic<bool> GdtSDK::isInterAdLoaded{false};
std::atomic<bool> GdtSDK::isRewardVideoLoaded{false};
RewardVideoCallBack GdtSDK::rewardVideoCallBack;

namespace {

void tagged(const std::string& line) {
    engine::log::plain(GdtSDK::kLogTag + line);
}

}  // namespace

void GdtSDK::beforeFirstFrame() {
    InitID();
    InitSDK();
}

void GdtSDK::onDestroyed() {
    auto& network = Network();
    for (const auto& ad : {interAd_, rewardVideoAd_, banner_})
        if (ad) network.discard(*ad);
}

services::ads::SimulatedAdNetwork& GdtSDK::Network() {
    return engine()->service<services::ads::AdNetworks>().network(kNetwork);
}

void GdtSDK::InitID() {
    SDKManager* manager = SDKManager::Instance();
    if (!manager) return;
    const SDKData& data = manager->SdkData();
    // The interstitial and banner ids come from the V2 fields of the record; changing
    // gadInterteristalPosID or gadBannerPosID has no effect here.
    appid = data.gadAPPID;
    intersititialPosId = data.gadInterteristalPosIDV2;
    rewardVideoPosId = data.gadRewardVideoPosID;
    bannerPosId = data.gadBannerPosIDV2;
    nativeExpressPosId = data.gadNativeExpressPosId;
}

void GdtSDK::InitSDK() {
    Network().initialise(nullptr);
}

// Every query writes a line, including those made by the methods below. A ShowInterAd with no ad
// ready logs "Not Ready" twice, once for itself and once inside LoadInterAd, before "Call
// LoadInterAd".
bool GdtSDK::IsInterAdReady() {
    const bool ready = interAd_ && isInterAdLoaded;
    tagged(ready ? "InterAd Is Ready" : "InterAd Is Not Ready");
    return ready;
}

void GdtSDK::LoadInterAd(bool videoMuted) {
    (void)videoMuted;  // a simulated video plays silent either way
    // A ready interstitial is kept; one that is still loading, failed or already shown is
    // discarded below and requested anew.
    if (IsInterAdReady()) return;
    tagged("Call LoadInterAd");
    isInterAdLoaded = false;
    if (interAd_) Network().discard(*interAd_);
    auto handlers = std::make_shared<AdEventHandlers>();
    handlers->loaded = [] {
        isInterAdLoaded = true;
        tagged("Inter OnAdLoaded");
    };
    handlers->failed = [](const std::string& message) { tagged("Inter OnError:" + message); };
    handlers->shown = [] { tagged("Inter OnAdShown"); };
    handlers->closed = [] { tagged("Inter OnAdClosed"); };
    interHandlers_ = handlers;
    interAd_ = Network().load(AdFormat::Interstitial, handlers, engine()->clock().frameCount());
}

// With nothing ready the call turns into a load and shows no ad; the caller has to ask again
// later.
void GdtSDK::ShowInterAd() {
    if (!IsInterAdReady()) {
        LoadInterAd(false);
        return;
    }
    Network().show(*interAd_);
    isInterAdLoaded = false;
    tagged("Call ShowInterAd");
}

bool GdtSDK::IsRewardVideoReady() const {
    return rewardVideoAd_ && isRewardVideoLoaded;
}

// Drops the current ad even when it is ready, so SDKManager checks IsRewardVideoReady before
// calling this.
void GdtSDK::LoadReardVideoAd(bool videoMuted) {
    (void)videoMuted;
    isRewardVideoLoaded = false;
    if (rewardVideoAd_) Network().discard(*rewardVideoAd_);
    auto handlers = std::make_shared<AdEventHandlers>();
    engine::core::Ref<GdtSDK> self(this);
    auto* network = &Network();
    handlers->loaded = [] {
        isRewardVideoLoaded = true;
        tagged("RewardVideo OnAdLoaded");
    };
    handlers->failed = [](const std::string&) { tagged("RewardVideo OnError"); };
    handlers->shown = [] { tagged("RewardVideo OnAdShown"); };
    handlers->closed = [] { tagged("RewardVideo OnAdClosed"); };
    handlers->rewarded = [self, network] {
        network->runOnFrameThread([self] {
            // The callback is static and could be called without an instance; testing self stops
            // the reward once the adapter that loaded the ad is gone.
            if (self && rewardVideoCallBack) {
                RewardVideoCallBack callback = rewardVideoCallBack;  // it stays armed
                callback();
            }
        });
        tagged("RewardVideo OnRewarded");
    };
    rewardHandlers_ = handlers;
    rewardVideoAd_ = network->load(AdFormat::Rewarded, handlers, engine()->clock().frameCount());
}

void GdtSDK::ShowRewardVideoAd(RewardVideoCallBack callback) {
    // Clearing comes before the ready check, so a refused show disarms the earlier callback as
    // well. The refused one is never stored or called.
    rewardVideoCallBack = nullptr;
    if (!IsRewardVideoReady()) return;
    rewardVideoCallBack = std::move(callback);
    Network().show(*rewardVideoAd_);
    isRewardVideoLoaded = false;
}

void GdtSDK::LoadAndShowBanner() {
    CloseBannerAdView();
    auto handlers = std::make_shared<AdEventHandlers>();
    auto* network = &Network();
    // Carries the ad id to the loaded handler, which is built before load can return that id.
    auto id = std::make_shared<std::atomic<services::ads::AdId>>(0);
    handlers->loaded = [network, id] {
        tagged("Banner OnAdLoaded");
        network->show(id->load());
    };
    handlers->failed = [](const std::string&) { tagged("Banner OnError"); };
    handlers->closed = [] { tagged("Banner OnAdClosed"); };
    bannerHandlers_ = handlers;
    banner_ = network->load(AdFormat::Banner, handlers, engine()->clock().frameCount());
    id->store(*banner_);
}

void GdtSDK::CloseBannerAdView() {
    if (!banner_) return;
    Network().discard(*banner_);
    banner_.reset();
    bannerHandlers_.reset();
}

void GdtSDK::describe(engine::core::ComponentTypes& types) {
    types.add<GdtSDK>("GdtSDK");
}

}  // namespace game::ads
