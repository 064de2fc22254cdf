/*
 * Loads and shows three ad formats through one simulated network and hands a video's reward back
 * to the caller. Each load builds a set of event handlers, sends them off through Request, and
 * lets the loaded event store the ad's id in the shared handles. Showing reads that id back, so a
 * load must have been answered before a show can do anything but log. The handles are written on
 * the network's thread and read elsewhere, hence the mutex around each access. Ids requested here
 * are remembered until the component goes away, when they are discarded.
 */
#include "src/ads/tt_sdk.h"

#include <atomic>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "services/ads/ad_networks.h"
#include "src/ads/ad_event_handlers.h"
#include "src/ads/sdk_manager.h"

namespace game::ads {

using services::ads::AdFormat;
using services::ads::AdId;

void TTSDK::beforeFirstFrame() {
    InitCodeId();
}

// Discards each id ever requested, ads already shown included, because requested_ is not trimmed
// after a show.
void TTSDK::onDestroyed() {
    auto& network = Network();
    for (AdId ad : requested_) network.discard(ad);
}

services::ads::SimulatedAdNetwork& TTSDK::Network() {
    return engine()->service<services::ads::AdNetworks>().network(kNetwork);
}

AdId TTSDK::Request(AdFormat format, std::shared_ptr<services::ads::AdListener> listener) {
    // The listener is passed on before it is moved into listeners_; the other way round the
    // network would be given an empty pointer.
    const AdId id = Network().load(format, listener, engine()->clock().frameCount());
    listeners_.push_back(std::move(listener));
    requested_.push_back(id);
    return id;
}

// Reading and clearing happen under one lock, so two callers cannot both get the same ad. The
// mutex must be the one that guards the handle passed with it.
std::optional<AdId> TTSDK::Take(std::mutex& mutex, std::optional<AdId>& handle) {
    std::lock_guard lock(mutex);
    std::optional<AdId> taken = handle;
    handle.reset();
    return taken;
}

// Without a manager the ids keep the values they had. SdkData reads its record on first use, so
// this call may be the one that triggers the read.
void TTSDK::InitCodeId() {
    SDKManager* manager = SDKManager::Instance();
    if (!manager) return;
    const SDKData& data = manager->SdkData();
    appId = data.ttAppid;
    bannerCodeId = data.ttBannerCodeId;
    interCodeId = data.ttInterCodeId;
    rewardVideoCodeId = data.ttRewardVideoCodeId;
}

bool TTSDK::IsRewardVideoReaday() const {
    std::lock_guard lock(handles_->mutex);
    return handles_->rewardVideoAd.has_value();
}

void TTSDK::LoadRewardVideoAd(const std::string& rewardName, int rewardCount, int adOrientation) {
    if (IsRewardVideoReaday()) {
        engine::log::plain("激励视频已经加载");
        return;
    }
    (void)rewardName, (void)rewardCount, (void)adOrientation;  // the simulated network rewards no amount
    auto handlers = std::make_shared<AdEventHandlers>();
    // Held weakly, so a loaded event arriving after the component is gone finds nothing to lock
    // and stores nothing.
    std::weak_ptr<Handles> handles = handles_;
    // The id is known only when Request returns, after the handlers are built, so both sides share
    // this box. It is atomic because the network's thread reads it while this method writes it.
    auto id = std::make_shared<std::atomic<AdId>>(0);
    engine::core::Ref<TTSDK> self(this);
    auto* network = &Network();
    handlers->loaded = [handles, id] {
        engine::log::plain("OnRewardVideoAdLoad");
        if (auto h = handles.lock()) {
            std::lock_guard lock(h->mutex);
            h->rewardVideoAd = id->load();
        }
    };
    handlers->failed = [](const std::string& message) { engine::log::error("OnRewardError: " + message); };
    handlers->shown = [] { engine::log::plain("rewardVideoAd show"); };
    handlers->closed = [] { engine::log::plain("rewardVideoAd close"); };
    handlers->rewarded = [self, network] {
        // The video played to its end: the callback runs once, on the frame thread.
        network->runOnFrameThread([self] {
            TTSDK* tt = self.get();
            // By the time this runs the component may be gone, or the callback already used up by
            // an earlier reward.
            if (!tt || !tt->rewardVideoCallBack) return;
            // Moved out and cleared before the call, so a callback that starts another show can
            // set a new one without it being wiped afterwards.
            RewardVideoCallBack callback = std::move(tt->rewardVideoCallBack);
            tt->rewardVideoCallBack = nullptr;
            callback();
        });
        engine::log::plain("rewardVideoAd complete");
    };
    id->store(Request(AdFormat::Rewarded, handlers));
}

void TTSDK::ShowRewardVideo(RewardVideoCallBack callback) {
    // The handle is given up before the show, so IsRewardVideoReaday turns false at once and the
    // next video needs a new load. With no ad held, the callback passed in is dropped and never
    // runs.
    const std::optional<AdId> ad = Take(handles_->mutex, handles_->rewardVideoAd);
    if (!ad) {
        engine::log::plain("请先加载广告");
        return;
    }
    rewardVideoCallBack = std::move(callback);
    Network().show(*ad);
}

bool TTSDK::IsInterAdReady() const {
    std::lock_guard lock(handles_->mutex);
    return handles_->mExpressInterstitialAd.has_value();
}

void TTSDK::LoadInterAd() {
    if (IsInterAdReady()) return;
    auto handlers = std::make_shared<AdEventHandlers>();
    std::weak_ptr<Handles> handles = handles_;
    auto id = std::make_shared<std::atomic<AdId>>(0);
    const int type = kExpressInterstitial;
    // The type captured here is 2, kExpressInterstitial, so of the three branches below the first
    // one runs and fills mExpressInterstitialAd.
    handlers->loaded = [handles, id, type] {
        engine::log::error("OnExpressAdLoad");
        auto h = handles.lock();
        if (!h) return;
        std::lock_guard lock(h->mutex);
        if (type == kExpressInterstitial) h->mExpressInterstitialAd = id->load();
        if (type == kExpressBanner) h->mExpressBannerAd = id->load();
        if (type == kExpressFeed) h->mExpressFeedad = id->load();
    };
    handlers->failed = [](const std::string& message) { engine::log::error("onExpressAdError: " + message); };
    // The show's interaction listener is of kind 1.
    handlers->shown = [] { engine::log::error("express OnAdShow,type:" + std::to_string(kExpressBanner)); };
    handlers->closed = [] { engine::log::error("express OnAdClose,type:" + std::to_string(kExpressBanner)); };
    id->store(Request(AdFormat::Interstitial, handlers));
}

void TTSDK::ShowInterAd() {
    const std::optional<AdId> ad = Take(handles_->mutex, handles_->mExpressInterstitialAd);
    if (!ad) {
        engine::log::error("请先加载广告");
        return;
    }
    Network().show(*ad);
}

void TTSDK::LoadBannerAd() {
    {
        // The lock covers just this check and is released before Request, so the loaded handler
        // can take the same mutex.
        std::lock_guard lock(handles_->mutex);
        if (handles_->mBannerAd) {
            engine::log::error("广告已经加载");
            return;
        }
    }
    auto handlers = std::make_shared<AdEventHandlers>();
    std::weak_ptr<Handles> handles = handles_;
    auto id = std::make_shared<std::atomic<AdId>>(0);
    handlers->loaded = [handles, id] {
        if (auto h = handles.lock()) {
            std::lock_guard lock(h->mutex);
            h->mBannerAd = id->load();
            h->mIntersititialAd = id->load();
        }
        engine::log::plain("OnNativeAdLoad");
    };
    handlers->failed = [](const std::string& message) {
        engine::log::error("OnNativeAdError-------: " + message);
    };
    id->store(Request(AdFormat::Banner, handlers));
}

// Copies the handle instead of using Take, so one loaded banner can be shown again and again, and
// LoadBannerAd refuses a second load while it is held.
void TTSDK::ShowBannerAd() {
    std::optional<AdId> banner;
    {
        std::lock_guard lock(handles_->mutex);
        banner = handles_->mBannerAd;
    }
    if (!banner) {
        engine::log::error("请先加载广告");
        return;
    }
    Network().show(*banner);  // the banner stays loaded
}

void TTSDK::describe(engine::core::ComponentTypes& types) {
    types.add<TTSDK>("TTSDK");
}

}  // namespace game::ads
