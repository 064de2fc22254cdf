// A simulated network on its own: events after their delays where the network calls back, fill rate,
// silence, doubled events, early close, and listeners that are gone.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "services/ads/ad_networks.h"

namespace {

using services::ads::AdFormat;
using services::ads::AdNetworkSettings;

// Events are written on the network's thread and read on the test's thread, so the list is guarded
// by a mutex.
struct Recorder : services::ads::AdListener {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::thread::id thread;
    void note(const std::string& what) {
        std::lock_guard lock(mutex);
        seen.push_back(what);
        thread = std::this_thread::get_id();
    }
    void onLoaded() override { note("loaded"); }
    void onLoadFailed(const std::string&) override { note("failed"); }
    void onShown() override { note("shown"); }
    void onClosed() override { note("closed"); }
    void onRewarded() override { note("rewarded"); }
    // Returns a copy made under the lock, so a test can compare it while the network may still be
    // adding events.
    std::vector<std::string> events() {
        std::lock_guard lock(mutex);
        return seen;
    }
};

class SimulatedAdNetwork : public ::testing::Test {
protected:
    // Overrides go in before configure() so that they are part of the settings it puts into
    // effect. An empty string adds none, and the empty networks object leaves the network on its
    // defaults.
    services::ads::SimulatedAdNetwork& network(const std::string& settings) {
        std::string error;
        if (!settings.empty()) {
            EXPECT_TRUE(networks().addOverride(settings, error)) << error;
        }
        networks().configure(
            services::ads::AdNetworksConfig::fromJson({{"networks", nlohmann::json::object()}}));
        return networks().network("AdMob");
    }
    services::ads::AdNetworks& networks() { return engine.service<services::ads::AdNetworks>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    uint64_t frame() { return engine.clock().frameCount(); }
    engine::core::Engine engine;
    // The tests own the listener; the network does not keep it alive. It must therefore be held
    // for as long as events are expected.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(SimulatedAdNetwork, ALoadAnswersAfterItsDelay) {
    auto& admob = network("AdMob.loadSeconds=1");
    frames(1);
    admob.load(AdFormat::Interstitial, recorder, frame());
    // One second is about 30 frames, so the answer is caught between two checks: still silent
    // after 30 frames, there after 32.
    frames(30);
    EXPECT_TRUE(recorder->events().empty());
    frames(2);
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"loaded"}));
}

TEST_F(SimulatedAdNetwork, OnTheDesktopEventsArriveOnTheNetworksOwnThread) {
    auto& admob = network("AdMob.loadSeconds=0");
    frames(1);
    admob.load(AdFormat::Interstitial, recorder, frame());
    frames(2);
    // Asserted before the thread check because a recorder that heard nothing keeps a default
    // thread id, which also differs from this thread's and would let the next line pass.
    ASSERT_EQ(recorder->events(), (std::vector<std::string>{"loaded"}));
    EXPECT_NE(recorder->thread, std::this_thread::get_id());
}

// Failures are spread by count, not drawn at random. The pattern is that of a running sum that
// grants an ad on reaching a whole number: 0.5 fails, 1.0 loads, 1.5 fails, 2.0 loads.
TEST_F(SimulatedAdNetwork, FillRateSpreadsFailuresEvenly) {
    auto& admob = network("AdMob.fillRate=0.5");
    std::vector<std::shared_ptr<Recorder>> loads;
    for (int i = 0; i < 4; ++i) {
        // One recorder for each load ties every answer to its request, whatever order the answers
        // come in.
        loads.push_back(std::make_shared<Recorder>());
        admob.load(AdFormat::Rewarded, loads.back(), frame());
    }
    frames(40);
    std::vector<std::string> answers;
    for (auto& r : loads) answers.push_back(r->events().at(0));
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "loaded", "failed", "loaded"}));
}

TEST_F(SimulatedAdNetwork, ANetworkThatDoesNotAnswerSendsNothing) {
    auto& admob = network("AdMob.answers=false");
    admob.load(AdFormat::Interstitial, recorder, frame());
    // Fifteen times the 40 frames in which other loads are answered, so silence here is not just a
    // slow reply.
    frames(600);
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(SimulatedAdNetwork, EventsTwiceSendsEveryEventTwice) {
    auto& admob = network("AdMob.eventsTwice=true");
    admob.load(AdFormat::Interstitial, recorder, frame());
    frames(40);
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"loaded", "loaded"}));
}

TEST_F(SimulatedAdNetwork, ARewardedAdRewardsOnlyWhenWatchedToItsEnd) {
    // Two seconds are about 60 frames. The first ad is closed after 5 of them and earns nothing;
    // the second is given 80 and runs to its end.
    auto& admob = network("AdMob.rewardedSeconds=2");
    auto watched = std::make_shared<Recorder>();
    const auto a = admob.load(AdFormat::Rewarded, recorder, frame());
    const auto b = admob.load(AdFormat::Rewarded, watched, frame());
    frames(40);
    admob.show(a);
    frames(5);
    ASSERT_EQ(networks().openOverlays().size(), 1u);
    admob.close(a);
    // Lets the close take effect, so the second ad does not open over the first.
    frames(3);
    admob.show(b);
    frames(80);
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"loaded", "shown", "closed"}));
    EXPECT_EQ(watched->events(), (std::vector<std::string>{"loaded", "shown", "rewarded", "closed"}));
    EXPECT_TRUE(networks().openOverlays().empty());
}

TEST_F(SimulatedAdNetwork, ShowingWhatIsNotLoadedShowsNothing) {
    auto& admob = network("");
    const auto ad = admob.load(AdFormat::Interstitial, recorder, frame());
    // No frame has passed since the load, so the ad is still pending. The show must be dropped,
    // not remembered until the ad is ready.
    admob.show(ad);
    frames(5);
    EXPECT_TRUE(networks().openOverlays().empty());
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(SimulatedAdNetwork, AListenerThatIsGoneOrAnAdDiscardedGetsNothing) {
    auto& admob = network("");
    auto other = std::make_shared<Recorder>();
    admob.load(AdFormat::Interstitial, recorder, frame());
    const auto discarded = admob.load(AdFormat::Interstitial, other, frame());
    // Taken before the reset so the test can later see whether anything else still owned the
    // recorder. Had the network held a shared pointer, this would not expire.
    std::weak_ptr<Recorder> gone = recorder;
    recorder.reset();
    // This listener stays alive, so its silence comes from the discard alone.
    admob.discard(discarded);
    frames(40);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(other->events().empty());
}

TEST_F(SimulatedAdNetwork, TheSameRequestsGiveTheSameJournal) {
    auto run = [] {
        // Each run has its own engine and networks, so nothing carries over and both start from
        // frame 0.
        engine::core::Engine e;
        auto& networks = e.service<services::ads::AdNetworks>();
        networks.configure(
            services::ads::AdNetworksConfig::fromJson({{"networks", nlohmann::json::object()}}));
        auto listener = std::make_shared<services::ads::AdListener>();
        auto& admob = networks.network("AdMob");
        const auto ad = admob.load(AdFormat::Interstitial, listener, 0);
        for (int i = 0; i < 40; ++i) e.step();
        admob.show(ad);
        for (int i = 0; i < 200; ++i) e.step();
        std::vector<std::string> out;
        for (const auto& entry : networks.journal().entries())
            out.push_back(std::to_string(entry.frame) + services::ads::eventName(entry.event));
        return out;
    };
    const auto first = run();
    // Load requested, loaded, show requested, shown and closed. An interstitial has no reward
    // event.
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(first, run());
}

}  // namespace
