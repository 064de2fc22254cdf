/*
 * Creates the adapters that the current channel switches on, and routes the game's ad calls to
 * them. Loads go to every switched-on network that serves the format here, while a show takes a
 * single network from a rotation. A reward travels back from the adapter through
 * RewardVideoCompleted to the game's callback, and then the spent videos are loaded again. The
 * channel's settings must be applied before anything is created, because the switches decide which
 * adapters exist and are checked again on later calls.
 */
#include "src/ads/sdk_manager.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "services/ads/ad_networks.h"
#include "src/ads/admob_sdk.h"
#include "src/ads/gdt_sdk.h"
#include "src/ads/tt_sdk.h"
#include "src/ads/video_ads_sdk.h"
#include "src/core/enum_name.h"
#include "src/core/main.h"
#include "src/platform/analytics.h"

namespace game::ads {

namespace {

// No amount is asked of a TT reward: nothing in the game settles one.
constexpr const char* kTTRewardName = "reward";
constexpr int kTTRewardCount = 1;

}  // namespace

void SDKManager::onCreated() {
    sceneObject().surviveSceneLoads();
}

void SDKManager::beforeFirstFrame() {
    InitSdk();
}

const SDKData& SDKManager::SdkData() {
    // The record is loaded on the first call and kept, even when it came out empty, so the
    // adapters share one load and changes in the store are not seen afterwards.
    if (!sdkData_) {
        engine::core::Engine* e = engine();
        sdkData_ = e ? SDKData::Load(e->service<engine::resources::ResourceService>().store()) : SDKData{};
    }
    return *sdkData_;
}

// The first entry for the channel wins and replaces all switches and both rotations, so an empty
// queue in it empties the manager's own. When no entry matches, the manager's own field values
// stay in force. Without a Main the channel is None, which an entry may also name.
void SDKManager::ApplyChannelSettings() {
    auto* main = engine()->findFirstActive<core::Main>();
    const core::EChannelType channel = main ? main->channelType : core::EChannelType::None;
    for (const SDKChannelSettings& s : channels) {
        if (s.channel != channel) continue;
        Admob = s.Admob;
        AdmobTest = s.AdmobTest;
        Gad = s.Gad;
        Analytics = s.Analytics;
        TT = s.TT;
        VideoAds = s.VideoAds;
        rewardVideoQueue = s.rewardVideoQueue;
        interQueue = s.interQueue;
        return;
    }
}

void SDKManager::SetParent(engine::core::SceneObject& obj) {
    obj.setParent(&sceneObject());
}

void SDKManager::InitSdk() {
    ApplyChannelSettings();
    // The networks are configured before any adapter is created, because the adapters look up
    // their network there. With analytics alone no ad network is needed and this is skipped.
    if (Admob || Gad || TT || VideoAds)
        engine()->service<services::ads::AdNetworks>().configureFrom(
            engine()->service<engine::resources::ResourceService>().store());
    auto& scene = engine()->activeScene();
    if (Admob) {
        engine::core::SceneObject* obj = scene.createObject("AdmobSDK");
        // The handle is kept because the load, show and banner methods below reach the adapter
        // through it.
        admob_ = obj->addComponent<AdmobSDK>();
        AdmobSDK::SetInstance(admob_.get());
        engine::log::plain(std::string("admobtest") + (AdmobTest ? "True" : "False"));
        SetParent(*obj);
    }
    if (VideoAds) {
        engine::core::SceneObject* obj = scene.createObject("VideoAdsSDK");
        // No handle is kept for this one, since no method below calls it.
        VideoAdsSDK::SetInstance(obj->addComponent<VideoAdsSDK>());
        SetParent(*obj);
    }
    if (Gad) {
        engine::core::SceneObject* obj = scene.createObject("GdtSDK");
        gdt_ = obj->addComponent<GdtSDK>();
        GdtSDK::SetInstance(gdt_.get());
        SetParent(*obj);
    }
    if (Analytics) {
        engine::core::SceneObject* obj = scene.createObject("AnalyticsSDK");
        obj->addComponent<platform::Analytics>();
        SetParent(*obj);
    }
    if (TT) {
        engine::core::SceneObject* obj = scene.createObject("TTSDK");
        tt_ = obj->addComponent<TTSDK>();
        TTSDK::SetInstance(tt_.get());
        SetParent(*obj);
    }
}

EADType SDKManager::NextOf(const std::vector<EADType>& queue, int& index) {
    // The rotation needs an entry: an empty one picks no network rather than reading past its end.
    if (queue.empty()) return EADType::None;
    // The index is left one past the entry just returned and is wrapped only on the next call.
    // With {Admob, Gad} and index 0 the calls give Admob (index 1), Gad (index 2), then 2 is out
    // of range, becomes 0 and gives Admob again. The check also covers a queue that became
    // shorter, and a negative index is tested before the cast would turn it into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= queue.size()) index = 0;
    return queue[static_cast<size_t>(index++)];
}

EADType SDKManager::GetNextRewardVideoType() {
    return NextOf(rewardVideoQueue, curRewardVideoIndex);
}

EADType SDKManager::GetNextInterType() {
    return NextOf(interQueue, curInterIndex);
}

// Asks every switched-on network to load, so that whichever one the rotation picks later has had a
// request. Turning a switch off cuts an adapter off from these calls even while its object still
// exists.
void SDKManager::LoadInterAd() {
    callLog_.push_back("LoadInterAd");
    if (AdmobSDK* admob = Admob ? admob_.get() : nullptr) admob->LoadInterAd();
    if (GdtSDK* gdt = Gad ? gdt_.get() : nullptr) gdt->LoadInterAd(false);
    if (TTSDK* tt = TT ? tt_.get() : nullptr) tt->LoadInterAd();
}

void SDKManager::ShowInterAd() {
    callLog_.push_back("ShowInterAd");
    // The turn is spent whether or not the picked network has an ad to show; no other network is
    // tried in the same call.
    const EADType pick = GetNextInterType();
    engine::log::plain("SDKManager ShowInterAd: " + core::enumName(pick));
    switch (pick) {
        case EADType::Admob:
            if (AdmobSDK* admob = Admob ? admob_.get() : nullptr) admob->ShowInterAd();
            break;
        case EADType::Gad:
            if (GdtSDK* gdt = Gad ? gdt_.get() : nullptr) gdt->ShowInterAd();
            break;
        case EADType::TT:
            if (TTSDK* tt = TT ? tt_.get() : nullptr) tt->ShowInterAd();
            break;
        case EADType::VideoAds:
        case EADType::Yomob:
        case EADType::None:
            break;  // no interstitials from these
    }
}

void SDKManager::LoadRewardVideo() {
    if (Admob) LoadAdmobRewardVideo();
    if (Gad) LoadGadRewardVideo();
    if (TT) LoadTTRewardVideo();
}

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
    // The game's callback stays here and the adapter is given RewardVideoCompleted instead, so
    // that the reward is always followed by a reload.
    rewardVideoCallBack = std::move(callback);
    const EADType pick = GetNextRewardVideoType();
    engine::log::plain("SDKManager ShowRewardVideo: " + core::enumName(pick));
    switch (pick) {
        case EADType::Admob:
            ShowAdmobRewardVideo();
            break;
        case EADType::Gad:
            ShowGadRewardVideo();
            break;
        case EADType::TT:
            ShowTTRewardVideo();
            break;
        case EADType::VideoAds:
        case EADType::Yomob:
        case EADType::None:
            break;
    }
}

void SDKManager::RewardVideoCompleted() {
    if (rewardVideoCallBack) {
        // The callback is moved out before it is called, and the member is cleared explicitly
        // because a moved-from function has no specified content. A second reward event of the
        // same show therefore finds nothing to call and only reaches the reload below.
        RewardVideoCallBack callback = std::move(rewardVideoCallBack);
        rewardVideoCallBack = nullptr;
        callback();
    }
    rewardVideoCallBack = nullptr;
    // Each network is asked, but those with a video still ready are skipped by the checks in the
    // load methods, so in effect the spent ones are refilled.
    LoadRewardVideo();
}

namespace {

// The completion an adapter calls; it does nothing once the manager is gone.
RewardVideoCallBack completionOf(engine::core::Ref<SDKManager> manager, void (SDKManager::*step)()) {
    // Holds a reference that is checked at call time instead of a bare pointer, because an adapter
    // keeps its callback armed after a show and may call it much later.
    return [manager, step] {
        if (SDKManager* m = manager.get()) (m->*step)();
    };
}

}  // namespace

void SDKManager::LoadAdmobRewardVideo() {
    AdmobSDK* admob = Admob ? admob_.get() : nullptr;
    // The check is needed because the adapter's LoadRewardVideo would discard a video that is
    // ready and start over.
    if (admob && !admob->IsRewardVideoReady()) admob->LoadRewardVideo();
}

void SDKManager::ShowAdmobRewardVideo() {
    AdmobSDK* admob = Admob ? admob_.get() : nullptr;
    // When the video is not ready nothing is shown and no load is started from here.
    if (admob && admob->IsRewardVideoReady())
        admob->ShowRewardVideo(completionOf(this, &SDKManager::RewardVideoCompleted));
}

void SDKManager::LoadGadRewardVideo() {
    GdtSDK* gdt = Gad ? gdt_.get() : nullptr;
    if (gdt && !gdt->IsRewardVideoReady()) gdt->LoadReardVideoAd(false);
}

void SDKManager::ShowGadRewardVideo() {
    GdtSDK* gdt = Gad ? gdt_.get() : nullptr;
    if (gdt && gdt->IsRewardVideoReady())
        gdt->ShowRewardVideoAd(completionOf(this, &SDKManager::RewardVideoCompleted));
}

void SDKManager::LoadTTRewardVideo() {
    TTSDK* tt = TT ? tt_.get() : nullptr;
    if (tt && !tt->IsRewardVideoReaday())
        tt->LoadRewardVideoAd(kTTRewardName, kTTRewardCount, ttRewardVideoOri);
}

void SDKManager::ShowTTRewardVideo() {
    TTSDK* tt = TT ? tt_.get() : nullptr;
    if (tt && tt->IsRewardVideoReaday())
        tt->ShowRewardVideo(completionOf(this, &SDKManager::RewardVideoCompleted));
}

void SDKManager::ShowBanner() {
    // Banners draw from the interstitial rotation and move its index. With {Admob, Gad}, an
    // interstitial from Admob followed by a banner from Gad makes the next interstitial Admob
    // again.
    switch (GetNextInterType()) {
        case EADType::Admob:
            if (AdmobSDK* admob = Admob ? admob_.get() : nullptr) admob->LoadAndShowBanner();
            break;
        case EADType::Gad:
            if (GdtSDK* gdt = Gad ? gdt_.get() : nullptr) gdt->LoadAndShowBanner();
            break;
        case EADType::TT:
            if (TTSDK* tt = TT ? tt_.get() : nullptr) {
                tt->LoadBannerAd();
                tt->ShowBannerAd();
            }
            break;
        case EADType::VideoAds:
        case EADType::Yomob:
        case EADType::None:
            break;
    }
}

void SDKManager::HideBanner() {
    // The rotation has moved on since the banner was shown and does not tell who holds it, so both
    // adapters are asked; one without a banner returns at once. The switches are not consulted, so
    // a banner can be taken down after its network was switched off.
    if (AdmobSDK* admob = admob_.get()) admob->HideBanner();
    if (GdtSDK* gdt = gdt_.get()) gdt->CloseBannerAdView();
}

void SDKManager::describe(engine::core::ComponentTypes& types) {
    // The strings are the keys by which scene data reaches the fields, so renaming one cuts
    // existing data off from its member.
    types.add<SDKManager>("SDKManager")
        .field("Admob", &SDKManager::Admob)
        .field("AdmobTest", &SDKManager::AdmobTest)
        .field("Gad", &SDKManager::Gad)
        .field("Analytics", &SDKManager::Analytics)
        .field("TT", &SDKManager::TT)
        .field("VideoAds", &SDKManager::VideoAds)
        .field("rewardVideoQueue", &SDKManager::rewardVideoQueue)
        .field("interQueue", &SDKManager::interQueue)
        .field("channels", &SDKManager::channels)
        .field("bannerAdType", &SDKManager::bannerAdType)
        .field("ttRewardVideoOri", &SDKManager::ttRewardVideoOri)
        .field("iosRewardVideoQueue", &SDKManager::iosRewardVideoQueue)
        .field("iosInterQueue", &SDKManager::iosInterQueue);
    // The ad adapters that InitSdk adds are registered along with the manager, so one call to this
    // method covers them all.
    AdmobSDK::describe(types);
    GdtSDK::describe(types);
    TTSDK::describe(types);
    VideoAdsSDK::describe(types);
}

}  // namespace game::ads
