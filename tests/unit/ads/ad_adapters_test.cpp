// The three adapters against their simulated networks: the lines they log, their ready flags and
// handles, and how often a reward reaches the armed callback.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/ads/admob_sdk.h"
#include "src/ads/gdt_sdk.h"
#include "src/ads/tt_sdk.h"
#include "unit/ads/ads_test_support.h"

namespace {

using game::ads::EADType;
using game::ads::SDKManager;

class AdAdapters : public ads_test::AdsFixture {
protected:
    // Settings go in before the manager is made, so the networks already have them when the
    // adapters start. The three pointers are fetched last, once makeManager has run its frames.
    void start(const std::function<void(nlohmann::json&)>& change = {}) {
        configure(change);
        makeManager([](SDKManager& m) { m.Admob = m.Gad = m.TT = true; });
        admob = game::ads::AdmobSDK::Instance();
        gdt = game::ads::GdtSDK::Instance();
        tt = game::ads::TTSDK::Instance();
    }
    // Counts whole lines that are equal to the text, so a message inside a longer line does not
    // add to it.
    size_t count(const std::string& line) {
        const auto texts = log.texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), line));
    }
    // These stay null until start() has run; the tests that call configure() and makeManager()
    // themselves must not use them.
    game::ads::AdmobSDK* admob = nullptr;
    game::ads::GdtSDK* gdt = nullptr;
    game::ads::TTSDK* tt = nullptr;
};

// Test mode swaps the four unit ids but not the app id, which still comes from the project's
// record.
TEST_F(AdAdapters, AdmobStartsInTestModeWithTheSampleUnitsAndItsOwnAppId) {
    configure();
    makeManager([](SDKManager& m) {
        m.Admob = true;
        m.AdmobTest = true;
    });
    auto* a = game::ads::AdmobSDK::Instance();
    EXPECT_TRUE(a->admobTest);
    EXPECT_EQ(a->interstitialID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(a->rewardVideoID, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(a->bannerID, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(a->nativeID, "ca-app-pub-3940256099942544/2247696110");
    EXPECT_EQ(a->appID, SDKManager::Instance()->SdkData().admobAndroidAppID);
    EXPECT_FALSE(log.contains("Initialization complete"));  // the network answers on a later frame
    frames(3);
    EXPECT_TRUE(log.contains("Initialization complete"));
}

// Asking to show without a loaded ad turns into a load request. When that load arrives the ad is
// ready but stays unshown, so no overlay may exist after 40 frames.
TEST_F(AdAdapters, AdmobShowInterAdWithNothingLoadedLoadsAndShowsNothing) {
    start();
    admob->ShowInterAd();
    frames(40);
    EXPECT_EQ(count("Requesting Interstitial Ad."), 1u);
    EXPECT_TRUE(admob->IsInterAdReady());
    EXPECT_EQ(engine.findPath("TestAdOverlay"), nullptr);
    EXPECT_EQ(count("on inter OnAdLoaded"), 1u);
}

// The first show uses up the loaded video, so the second finds none ready and clears the callback
// armed by the first. The reward event still arrives and is logged, but it reaches nobody.
TEST_F(AdAdapters, AdmobRewardVideoNotReadyDisarmsTheEarlierCallback) {
    start();
    admob->LoadRewardVideo();
    frames(40);
    int calls = 0;
    admob->ShowRewardVideo([&] { ++calls; });
    // Adds 10 where the first adds 1, so a wrong total would tell which of the two callbacks ran.
    admob->ShowRewardVideo([&] { calls += 10; });
    frames(200);
    EXPECT_EQ(count("reward video is not ready"), 1u);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(count("on reward video OnUserEarnedReward"), 1u);
}

// Hiding gives up the loaded banner. The later ShowBanner therefore finds nothing, and the journal
// ends with the single show from before.
TEST_F(AdAdapters, AdmobHideBannerThenShowBannerShowsNothing) {
    start();
    admob->LoadAndShowBanner();
    frames(40);
    EXPECT_EQ(count("on banner ad loaded"), 1u);
    admob->HideBanner();
    admob->ShowBanner();
    frames(5);
    EXPECT_EQ(events("AdMob"),
              (std::vector<std::string>{"AdMob banner load-requested", "AdMob banner loaded",
                                        "AdMob banner show-requested", "AdMob banner shown"}));
}

// The queue starts with Gad, so its network gets the banner and AdMob sees no event at all. Hiding
// adds no journal entry, which is why the count stays at 4.
TEST_F(AdAdapters, ShowBannerGoesToTheRotationsNetworkAndHideBannerTakesItAway) {
    configure();
    SDKManager* manager = makeManager([](SDKManager& m) {
        m.Admob = m.Gad = true;
        m.interQueue = {EADType::Gad, EADType::Admob};
    });
    manager->ShowBanner();
    frames(60);
    EXPECT_EQ(events(), (std::vector<std::string>{"GDT banner load-requested", "GDT banner loaded",
                                                  "GDT banner show-requested", "GDT banner shown"}));
    manager->HideBanner();
    frames(3);
    EXPECT_EQ(manager->GetNextInterType(), EADType::Admob);  // the banner took the rotation's first pick
    EXPECT_EQ(events().size(), 4u);
    EXPECT_TRUE(log.contains("GDT Banner OnAdLoaded"));
}

// The second load stops at the ready check, so its "Is Ready" line appears while the "Call" line
// stays at one.
TEST_F(AdAdapters, GdtLoadInterAdWhileReadyLogsItAndRequestsNothing) {
    start();
    gdt->LoadInterAd(false);
    frames(40);
    gdt->LoadInterAd(false);
    EXPECT_EQ(count("GDT InterAd Is Ready"), 1u);
    EXPECT_EQ(count("GDT Call LoadInterAd"), 1u);
    gdt->ShowInterAd();
    EXPECT_EQ(count("GDT Call ShowInterAd"), 1u);
    // Showing resets the loaded flag at once, with no frame in between, so a following load would
    // not be turned away.
    EXPECT_FALSE(game::ads::GdtSDK::isInterAdLoaded);
}

// The callback is kept after the first reward event, so a network that reports twice rewards
// twice. The TT adapter differs, as its own test below shows.
TEST_F(AdAdapters, GdtSecondRewardedEventCallsTheCallbackAgain) {
    start([](nlohmann::json& r) { r["networks"]["GDT"]["eventsTwice"] = true; });
    gdt->LoadReardVideoAd(false);
    frames(40);
    ASSERT_TRUE(gdt->IsRewardVideoReady());
    int calls = 0;
    gdt->ShowRewardVideoAd([&] { ++calls; });
    frames(200);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(count("GDT RewardVideo OnRewarded"), 2u);
}

TEST_F(AdAdapters, GdtShowRewardVideoAdWhenNotReadyDisarmsAndShowsNothing) {
    start();
    // Armed by hand so that the check below proves clearing: neither this callback nor the one
    // passed to the show may remain.
    game::ads::GdtSDK::rewardVideoCallBack = [] {};
    gdt->ShowRewardVideoAd([] {});
    EXPECT_FALSE(game::ads::GdtSDK::rewardVideoCallBack);
    frames(5);
    EXPECT_EQ(engine.findPath("TestAdOverlay"), nullptr);
}

// The "already loaded" check looks at a finished load and not at one under way, so two early
// requests both go out and both report back. The third comes after loading and is refused.
TEST_F(AdAdapters, TTShowConsumesTheHandleSoTheSecondShowAsksForALoad) {
    start();
    tt->LoadRewardVideoAd("coins", 1, 0);
    tt->LoadRewardVideoAd("coins", 1, 0);  // both go out before the first has loaded
    frames(40);
    tt->LoadRewardVideoAd("coins", 1, 0);
    EXPECT_EQ(count("激励视频已经加载"), 1u);
    EXPECT_EQ(count("OnRewardVideoAdLoad"), 2u);
    int calls = 0;
    tt->ShowRewardVideo([&] { ++calls; });
    // Finds the handle gone and only logs that an ad must be loaded first. Unlike AdMob it leaves
    // the first callback armed, so the total is 1, not 0 or 10.
    tt->ShowRewardVideo([&] { calls += 10; });
    EXPECT_EQ(count("请先加载广告"), 1u);
    frames(200);
    EXPECT_EQ(calls, 1);
}

// Both completion events are logged, but the callback runs for the first one only.
TEST_F(AdAdapters, TTSecondCompletionEventCallsNothing) {
    start([](nlohmann::json& r) { r["networks"]["TT"]["eventsTwice"] = true; });
    tt->LoadRewardVideoAd("coins", 1, 0);
    frames(40);
    int calls = 0;
    tt->ShowRewardVideo([&] { ++calls; });
    frames(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count("rewardVideoAd complete"), 2u);
}

// The two kinds differ after a show: the interstitial gives up its handle and is no longer ready,
// while the banner keeps it and refuses another load.
TEST_F(AdAdapters, TTInterstitialAndBannerKeepTheirHandlesAsTheyShould) {
    start();
    tt->ShowInterAd();
    tt->ShowBannerAd();
    // The list must match exactly, so each early show logs one error and start() itself logs none.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"请先加载广告", "请先加载广告"}));
    tt->LoadInterAd();
    tt->LoadBannerAd();
    frames(40);
    EXPECT_TRUE(tt->IsInterAdReady());
    tt->LoadBannerAd();
    EXPECT_EQ(log.errors().back(), "广告已经加载");
    tt->ShowInterAd();
    EXPECT_FALSE(tt->IsInterAdReady());
    tt->ShowBannerAd();
    tt->LoadBannerAd();
    EXPECT_EQ(log.errors().back(), "广告已经加载");  // a shown banner stays loaded
    frames(3);
    EXPECT_TRUE(log.contains("express OnAdShow,type:1"));
}

}  // namespace
