// The ad mediation over simulated networks: the rotations, the rewarded-video dispatch and its
// completion on the frame thread, and the interstitial requests the game makes.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/ads/test_ad_overlay.h"
#include "src/ads/admob_sdk.h"
#include "src/ads/gdt_sdk.h"
#include "src/ads/tt_sdk.h"
#include "src/game_setup.h"
#include "unit/ads/ads_test_support.h"

namespace {

using game::ads::EADType;
using game::ads::SDKManager;

// Tests here set up the simulated networks with configure() first, then build the manager, then
// step frames by hand. No wall-clock time is involved, so each wait is a frame count.
class SDKManagerAds : public ads_test::AdsFixture {
protected:
    // The reward queue may name a network whose switch stays off. With {Gad, Admob} the first pick
    // finds no adapter and the second finds AdMob. The interstitial queue is fixed to AdMob.
    SDKManager* admobOnly(std::vector<EADType> rewardQueue = {EADType::Admob}) {
        configure();
        return makeManager([&](SDKManager& m) {
            m.Admob = true;
            m.rewardVideoQueue = rewardQueue;
            m.interQueue = {EADType::Admob};
        });
    }
    // Looked up afresh on each call, so null means no ad is on screen at that moment. Ask again
    // after stepping frames instead of keeping the pointer, because a closed ad's object is gone.
    engine::core::SceneObject* overlay() { return engine.findPath("TestAdOverlay"); }
    // A manager built from scene data with these fields, two frames on.
    SDKManager* managerFromScene(const std::string& fields) {
        // The scene text names the component by its type string, so the types have to be
        // registered before the loader meets it.
        game::registerGameComponentTypes();
        configure();
        // The fields are pasted in as raw JSON and must form a complete object, braces included.
        // Malformed text makes the parse throw rather than return null.
        std::string text = R"({"root": {"name": "Ads", "components": [{"type": "SDKManager", "fields": )";
        text += fields;
        text += "}]}}";
        const auto document = nlohmann::json::parse(text);
        auto* object = engine.service<engine::resources::ResourceService>().loader().instantiateFromJson(
            document, "test", engine.activeScene());
        // A failed load ends in null instead of a crash here, which is why callers assert on the
        // result before using it.
        auto* manager = object ? object->getComponent<SDKManager>() : nullptr;
        if (!manager) return nullptr;
        SDKManager::SetInstance(manager);
        frames(2);
        return manager;
    }
};

// The picks may outnumber the queue, which is how a case covers the wrap: a queue of three with
// five picks ends on entries one and two again.
struct RotationCase {
    std::vector<EADType> queue;
    std::vector<EADType> picks;
};

class SDKManagerRotation : public ::testing::TestWithParam<RotationCase> {};

// Reward and interstitial picks are taken in turn from equal queues to show that each kind keeps
// its own place. With one shared place, {Admob, Gad, Admob} would give Admob to the first reward
// pick and Gad to the first interstitial pick, and both lists would come out wrong.
TEST_P(SDKManagerRotation, VisitsTheQueueInOrderAndStartsAgain) {
    engine::core::Engine engine;
    auto* manager = engine.activeScene().createObject("SDKManager")->addComponent<SDKManager>();
    manager->rewardVideoQueue = GetParam().queue;
    manager->interQueue = GetParam().queue;
    std::vector<EADType> reward, inter;
    for (size_t i = 0; i < GetParam().picks.size(); ++i) {
        reward.push_back(manager->GetNextRewardVideoType());
        inter.push_back(manager->GetNextInterType());
    }
    EXPECT_EQ(reward, GetParam().picks);
    EXPECT_EQ(inter, GetParam().picks);
}

// The first queue holds Admob twice, so the rotation has to go by position, not by network. Picks
// three and four are both Admob: the last entry, then the first one after the wrap.
INSTANTIATE_TEST_SUITE_P(Queues, SDKManagerRotation,
                         ::testing::Values(RotationCase{{EADType::Admob, EADType::Gad, EADType::Admob},
                                                        {EADType::Admob, EADType::Gad, EADType::Admob,
                                                         EADType::Admob, EADType::Gad}},
                                           RotationCase{{EADType::Admob}, {EADType::Admob, EADType::Admob}},
                                           // The rotation needs an entry: an empty one picks no network.
                                           RotationCase{{}, {EADType::None, EADType::None}}));

TEST_F(SDKManagerAds, AllSwitchesOffMakeNoAdaptersAndRouteNothing) {
    configure();
    // The queue names AdMob while its switch is off, so the rotation has something to pick but no
    // adapter exists to carry the request out.
    SDKManager* manager = makeManager([](SDKManager& m) { m.rewardVideoQueue = {EADType::Admob}; });
    EXPECT_EQ(manager->sceneObject().childCount(), 0u);
    bool called = false;
    manager->LoadInterAd();
    manager->ShowRewardVideo([&] { called = true; });
    // Far longer than other tests need: a load settles within 40 frames and a whole video within
    // 250, so a late event would still be caught.
    frames(400);
    EXPECT_FALSE(called);
    EXPECT_TRUE(events().empty());
}

TEST_F(SDKManagerAds, EverySwitchMakesItsChildObject) {
    configure();
    SDKManager* manager =
        makeManager([](SDKManager& m) { m.Admob = m.VideoAds = m.Gad = m.Analytics = m.TT = true; });
    // Names are collected in child order, so the comparison pins the order of creation as well as
    // the set. The Gad switch is the one that yields the object called GdtSDK.
    std::vector<std::string> names;
    for (size_t i = 0; i < manager->sceneObject().childCount(); ++i)
        names.push_back(manager->sceneObject().child(i)->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"AdmobSDK", "VideoAdsSDK", "GdtSDK", "AnalyticsSDK", "TTSDK"}));
    EXPECT_TRUE(log.contains("admobtestFalse"));
}

TEST_F(SDKManagerAds, TheRewardReachesTheCallerOnTheFrameThreadOnceAndLoadsTheNext) {
    SDKManager* manager = admobOnly();
    manager->LoadRewardVideo();
    frames(40);
    // Asserted before showing, since a request with nothing ready brings up no overlay and the
    // later checks would then fail for a misleading reason.
    ASSERT_TRUE(game::ads::AdmobSDK::Instance()->IsRewardVideoReady());
    // The test steps the engine itself, so its own thread is the frame thread. The simulated
    // network reports from a thread of its own, which means the manager has to carry the reward
    // across before calling back.
    const std::thread::id frameThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id calledOn;
    manager->ShowRewardVideo([&] {
        ++calls;
        calledOn = std::this_thread::get_id();
    });
    // Enough frames for the overlay to appear, too few for the video to end.
    frames(3);
    ASSERT_NE(overlay(), nullptr);
    frames(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, frameThread);
    EXPECT_EQ(overlay(), nullptr);
    // The next video was asked for at once and is ready again.
    EXPECT_TRUE(game::ads::AdmobSDK::Instance()->IsRewardVideoReady());
    // The order matters: the reward comes before the close, and the second load request follows
    // the close of the first video.
    EXPECT_EQ(events("AdMob"),
              (std::vector<std::string>{"AdMob rewarded load-requested", "AdMob rewarded loaded",
                                        "AdMob rewarded show-requested", "AdMob rewarded shown",
                                        "AdMob rewarded rewarded", "AdMob rewarded closed",
                                        "AdMob rewarded load-requested", "AdMob rewarded loaded"}));
}

// The first request picks Gad, which has no adapter. Its callback must not linger and be paid out
// when the AdMob video that follows is completed.
TEST_F(SDKManagerAds, TwoRequestsBeforeACompletionFireOnlyTheSecondCallbackOnce) {
    SDKManager* manager = admobOnly({EADType::Gad, EADType::Admob});
    manager->LoadRewardVideo();
    frames(40);
    int first = 0, second = 0;
    manager->ShowRewardVideo([&] { ++first; });   // Gad: nothing is shown
    manager->ShowRewardVideo([&] { ++second; });  // AdMob shows
    frames(250);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SDKManagerAds, ARewardClosedEarlyCallsNothingAndLoadsNothing) {
    SDKManager* manager = admobOnly();
    manager->LoadRewardVideo();
    frames(40);
    bool called = false;
    manager->ShowRewardVideo([&] { called = true; });
    frames(3);
    ASSERT_NE(overlay(), nullptr);
    auto* close = engine.findPath("TestAdOverlay/closeBtn");
    ASSERT_NE(close, nullptr);
    // Invoking the click handler directly stands for the player's tap and ends the video before
    // its reward is due.
    close->getComponent<engine::ui::Button>()->onClick().invoke();
    frames(250);
    EXPECT_FALSE(called);
    EXPECT_EQ(overlay(), nullptr);
    // The last event being the close shows two things after 250 frames: no reward came after it,
    // and no new load was requested.
    EXPECT_EQ(events("AdMob").back(), "AdMob rewarded closed");
    // Nothing is ready until a load is asked for.
    manager->ShowRewardVideo([&] { called = true; });
    frames(250);
    EXPECT_FALSE(called);
}

TEST_F(SDKManagerAds, LoadInterAdKeepsALoadedInterstitialAndShowInterAdShowsIt) {
    SDKManager* manager = admobOnly();
    manager->LoadInterAd();
    frames(40);
    // An interstitial is already waiting, so this call must not reach the network. The journal
    // below still holds one request and one answer.
    manager->LoadInterAd();
    frames(40);
    EXPECT_EQ(events("AdMob"),
              (std::vector<std::string>{"AdMob interstitial load-requested", "AdMob interstitial loaded"}));
    manager->ShowInterAd();
    frames(3);
    auto* shown = overlay();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild("label")->getComponent<engine::ui::Text>()->text(),
              "AdMob test ad: interstitial");
    frames(100);  // it closes by itself
    EXPECT_EQ(overlay(), nullptr);
    // Unlike a completed rewarded video, a closed interstitial is not followed by another load
    // request.
    EXPECT_EQ(events("AdMob").back(), "AdMob interstitial closed");
    // The call log counts what the game asked for, so it keeps the second LoadInterAd that the
    // network journal does not show.
    EXPECT_EQ(manager->callLog(), (std::vector<std::string>{"LoadInterAd", "LoadInterAd", "ShowInterAd"}));
}

TEST_F(SDKManagerAds, ANetworkThatNeverAnswersOrSendsEverythingTwiceCallsBackAtMostOnce) {
    // The settings are edited as JSON. AdMob doubles each event while GDT takes requests and stays
    // silent, so both kinds of misbehaviour meet in one rotation.
    configure([](nlohmann::json& r) {
        r["networks"]["AdMob"]["eventsTwice"] = true;
        r["networks"]["GDT"]["answers"] = false;
    });
    SDKManager* manager = makeManager([](SDKManager& m) {
        m.Admob = m.Gad = true;
        m.rewardVideoQueue = {EADType::Gad, EADType::Admob};
    });
    manager->LoadRewardVideo();
    frames(40);
    int calls = 0;
    manager->ShowRewardVideo([&] { ++calls; });  // GDT never loaded: nothing
    // The rotation has moved on to AdMob. Its reward event arrives twice, yet the callback has to
    // run once.
    manager->ShowRewardVideo([&] { ++calls; });
    frames(250);
    EXPECT_EQ(calls, 1);
    // GDT is asked again after each completion, and never answers.
    for (const std::string& e : events("GDT")) EXPECT_EQ(e, "GDT rewarded load-requested");
}

TEST_F(SDKManagerAds, TheChannelsEntryOfTheRunsChannelSetsTheSwitches) {
    configure();
    // The switch and the queue are set on the entry alone, not on the manager. Finding TT true
    // afterwards shows they were copied over because the entry's channel, None, is the one of this
    // run.
    SDKManager* manager = makeManager([](SDKManager& m) {
        game::ads::SDKChannelSettings none;
        none.channel = game::core::EChannelType::None;
        none.TT = true;
        none.interQueue = {EADType::TT};
        m.channels = {none};
    });
    EXPECT_TRUE(manager->TT);
    ASSERT_EQ(manager->sceneObject().childCount(), 1u);
    EXPECT_EQ(manager->sceneObject().child(0)->name(), "TTSDK");
    // The manager's own interstitial queue was left empty, so an ad can appear here only if the
    // entry's queue was taken over too.
    manager->LoadInterAd();
    frames(40);
    manager->ShowInterAd();
    frames(3);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(SDKManagerAds, AnEventAfterItsAdapterIsGoneDoesNothing) {
    SDKManager* manager = admobOnly();
    manager->LoadRewardVideo();
    frames(2);
    // Two frames are enough to send the request but not to answer it, so the adapter is destroyed
    // while its answer is still pending.
    manager->sceneObject().findChild("AdmobSDK")->destroy();
    frames(60);
    EXPECT_EQ(events("AdMob"), (std::vector<std::string>{"AdMob rewarded load-requested"}));
    bool called = false;
    // The queue still picks AdMob after its adapter is gone, and the request has to end quietly.
    manager->ShowRewardVideo([&] { called = true; });
    frames(10);
    EXPECT_FALSE(called);
}

TEST_F(SDKManagerAds, AnUnknownNetworkInASceneQueueIsLeftOutWithOneLine) {
    // The unknown name sits between two known ones to show that the rest keep their order. TT
    // stays in the queue although its switch is off: names are dropped for being unknown, not for
    // being disabled.
    SDKManager* manager = managerFromScene(
        R"({"channels": [{"channel": "None", "Admob": true, "interQueue": ["Admob", "Nowhere", "TT"]}]})");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->interQueue, (std::vector<EADType>{EADType::Admob, EADType::TT}));
    EXPECT_TRUE(manager->Admob);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Nowhere"), std::string::npos) << log.errors()[0];
}

TEST_F(SDKManagerAds, SceneSwitchesApplyWhenNoChannelsEntryMatches) {
    // The only entry is for another channel, so the manager's own fields stand and the entry's
    // Admob switch must not leak in.
    SDKManager* manager = managerFromScene(
        R"({"TT": true, "interQueue": ["TT"], "channels": [{"channel": "GooglePlay", "Admob": true}]})");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->TT);
    EXPECT_FALSE(manager->Admob);
    EXPECT_EQ(manager->GetNextInterType(), EADType::TT);
    ASSERT_EQ(manager->sceneObject().childCount(), 1u);
    EXPECT_EQ(manager->sceneObject().child(0)->name(), "TTSDK");
}

TEST_F(SDKManagerAds, SdkDataLoadsOnceAndKeepsTheInstance) {
    configure();
    SDKManager* manager = makeManager([](SDKManager&) {});
    // Comparing addresses, not contents, shows that the second call hands back the same object
    // instead of loading an equal one.
    const game::ads::SDKData* first = &manager->SdkData();
    EXPECT_EQ(first, &manager->SdkData());
    EXPECT_FALSE(first->admobAndroidAppID.empty());
}

}  // namespace
