/*
 * Runs the banner, interstitial and rewarded ads of one simulated network. Each load makes a fresh
 * set of handlers, keeps it beside the ad id the network returns, and leaves it to the loaded
 * event to raise a ready flag. A show lowers that flag again, so a full-screen ad is offered once
 * per load. A banner has no flag: its own loaded event shows it. The handlers write nothing but
 * the flags, and a reward is passed to the frame thread before it touches the adapter.
 */
#include "src/ads/admob_sdk.h"

#include <atomic>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "services/ads/ad_networks.h"
#include "src/ads/ad_event_handlers.h"
#include "src/ads/sdk_manager.h"

namespace game::ads {

using services::ads::AdFormat;

void AdmobSDK::onCreated() {
    sceneObject().surviveSceneLoads();
}

void AdmobSDK::beforeFirstFrame() {
    SDKManager* manager = SDKManager::Instance();
    // Without a manager test mode is off, and InitAdmobID then leaves the ids as they were.
    InitAdmob(manager && manager->AdmobTest);
}

void AdmobSDK::onDestroyed() {
    // The network forgets this adapter's ads; events already on their way find no listener.
    auto& network = Network();
    // The list holds copies of the three optional ids; a format that was never loaded has no id
    // and is skipped.
    for (const auto& ad : {interstitialAd_, rewardedAd_, bannerView_})
        if (ad) network.discard(*ad);
}

services::ads::SimulatedAdNetwork& AdmobSDK::Network() {
    return engine()->service<services::ads::AdNetworks>().network(kNetwork);
}

void AdmobSDK::InitAdmob(bool isTest) {
    // The mode must be stored before InitAdmobID runs, because that method reads it to choose
    // between the configured and the sample units.
    admobTest = isTest;
    engine::log::plain(std::string("InitAdmob test:") + (isTest ? "True" : "False"));
    InitAdmobID();
    // The network says it has started on its own thread; the line is written on the next frame.
    auto* network = &Network();
    // Both lambdas work with the network alone and never with the adapter, so the line can still
    // be written after this component is destroyed.
    network->initialise(
        [network] { network->runOnFrameThread([] { engine::log::plain("Initialization complete"); }); });
}

void AdmobSDK::InitAdmobID() {
    SDKManager* manager = SDKManager::Instance();
    if (!manager) return;
    const SDKData& data = manager->SdkData();
    appID = data.admobAndroidAppID;
    bannerID = data.admobAndroidBannerID;
    interstitialID = data.admobAndroidInterstitialID;
    rewardVideoID = data.admobAndroidRewardVideoID;
    nativeID = data.admobAndroidNatieID;
    // The sample units overwrite the configured ones just copied. appID has no sample value and
    // stays the configured one in test mode too.
    if (admobTest) {
        bannerID = kTestBannerID;
        interstitialID = kTestInterstitialID;
        rewardVideoID = kTestRewardVideoID;
        nativeID = kTestNativeID;
    }
}

void AdmobSDK::LoadAndShowBanner() {
    HideBanner();
    auto handlers = std::make_shared<AdEventHandlers>();
    auto* network = &Network();
    // The handler needs the ad id, but load returns it only after the handlers are handed over.
    // This shared holder carries it across, filled by the last line of the method, and is atomic
    // because the event is handled on the network's thread.
    auto id = std::make_shared<std::atomic<services::ads::AdId>>(0);
    handlers->loaded = [network, id] {
        engine::log::plain("on banner ad loaded");
        network->show(id->load());
    };
    handlers->failed = [](const std::string&) { engine::log::plain("on banner ad failed loaded"); };
    handlers->closed = [] { engine::log::plain("on banner ad closed"); };
    bannerHandlers_ = handlers;
    bannerView_ = network->load(AdFormat::Banner, handlers, engine()->clock().frameCount());
    id->store(*bannerView_);
}

void AdmobSDK::ShowBanner() {
    if (bannerView_) Network().show(*bannerView_);
}

// Does nothing when no banner is held, so LoadAndShowBanner can call it every time to keep at most
// one. The id is needed for the discard and is therefore cleared after it.
void AdmobSDK::HideBanner() {
    if (!bannerView_) return;
    Network().discard(*bannerView_);
    bannerView_.reset();
    bannerHandlers_.reset();
}

void AdmobSDK::LoadInterAd() {
    engine::log::plain("Requesting Interstitial Ad.");
    // An ad whose flag is down is still loading, has failed or was already shown; it is discarded
    // and replaced by a new request.
    if (interstitialAd_) {
        if (flags_->isInterAdLoad) return;  // the loaded one stays current
        Network().discard(*interstitialAd_);
        interstitialAd_.reset();
    }
    auto handlers = std::make_shared<AdEventHandlers>();
    std::weak_ptr<Flags> flags = flags_;
    handlers->loaded = [flags] {
        if (auto f = flags.lock()) f->isInterAdLoad = true;
        engine::log::plain("on inter OnAdLoaded");
    };
    handlers->failed = [](const std::string&) { engine::log::plain("on inter OnAdFailedToLoad"); };
    handlers->shown = [] { engine::log::plain("on inter OnAdOpening"); };
    handlers->closed = [] { engine::log::plain("on inter OnAdClosed"); };
    interHandlers_ = handlers;
    interstitialAd_ = Network().load(AdFormat::Interstitial, handlers, engine()->clock().frameCount());
}

// Never waits for an ad: when none is ready the call only requests one. For example, a first call
// loads, a second call after the loaded event shows, and a third discards the shown ad and loads
// again.
void AdmobSDK::ShowInterAd() {
    if (!IsInterAdReady()) {
        LoadInterAd();
        return;
    }
    flags_->isInterAdLoad = false;
    Network().show(*interstitialAd_);
}

bool AdmobSDK::IsInterAdReady() const {
    return interstitialAd_ && flags_->isInterAdLoad;
}

// Unlike LoadInterAd this replaces even an ad that is ready, so a caller that wants to keep one
// asks IsRewardVideoReady first.
void AdmobSDK::LoadRewardVideo() {
    engine::log::plain("Requesting Rewarded Ad.");
    // An earlier rewarded ad is dropped without further calls.
    if (rewardedAd_) Network().discard(*rewardedAd_);
    flags_->isRewardADLoad = false;
    auto handlers = std::make_shared<AdEventHandlers>();
    std::weak_ptr<Flags> flags = flags_;
    engine::core::Ref<AdmobSDK> self(this);
    auto* network = &Network();
    handlers->loaded = [flags] {
        if (auto f = flags.lock()) f->isRewardADLoad = true;
        engine::log::plain("on reward video OnAdLoaded");
    };
    handlers->failed = [](const std::string&) { engine::log::plain("on reward video OnAdFailedToLoad"); };
    handlers->shown = [] { engine::log::plain("on reward video OnAdOpening"); };
    handlers->closed = [] { engine::log::plain("on reward video OnAdClosed"); };
    handlers->rewarded = [self, network] {
        // The reward leads into game code: it runs on the frame thread, and only while the adapter lives.
        network->runOnFrameThread([self] {
            if (AdmobSDK* admob = self.get(); admob && admob->rewardVideoCallBack) {
                // The call runs on a copy because the callback may itself lead to ShowRewardVideo,
                // which overwrites the member while the function is still running.
                RewardVideoCallBack callBack = admob->rewardVideoCallBack;  // it stays armed
                callBack();
            }
        });
        engine::log::plain("on reward video OnUserEarnedReward");
    };
    rewardHandlers_ = handlers;
    rewardedAd_ = network->load(AdFormat::Rewarded, handlers, engine()->clock().frameCount());
}

void AdmobSDK::ShowRewardVideo(RewardVideoCallBack callBack) {
    // Disarmed first, so a refused show leaves no callback of an earlier one behind. The new
    // callback is then dropped without being called.
    rewardVideoCallBack = nullptr;
    if (!IsRewardVideoReady()) {
        engine::log::plain("reward video is not ready");
        return;
    }
    flags_->isRewardADLoad = false;
    rewardVideoCallBack = std::move(callBack);
    Network().show(*rewardedAd_);
}

bool AdmobSDK::IsRewardVideoReady() const {
    return rewardedAd_ && flags_->isRewardADLoad;
}

void AdmobSDK::describe(engine::core::ComponentTypes& types) {
    types.add<AdmobSDK>("AdmobSDK");
}

}  // namespace game::ads
