// The two ad countdowns over whole attempts through the scripted driver: the time-up sequence's and
// the result screen's, counted in the ad mediation's call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

long showRequests(const nlohmann::json& snapshot) {
    const auto& calls = snapshot["adCalls"];
    return std::count(calls.begin(), calls.end(), "ShowInterAd");
}

// One attempt from the first input to the settled result screen (time-up, 0.5 s ad wait, 0.6 s).
const char* kAttempt =
    "tap LevelBlewBalloon/button\n"
    "until-state ResultUI 6100\n"
    "frames 45\n"
    "report\n";

// New interstitial requests at each of `attempts` time-ups of level 2, replayed from the result screen.
std::vector<long> requestsPerAttempt(const std::string& channel, int attempts) {
    DataFolder data;
    app::Options options;
    options.channel = channel;
    options.settings = {{"max_level", 1}};
    PlaySession game(data.path(), options);
    game.play(play_test::toLevel(1) + kAttempt);
    for (int i = 1; i < attempts; ++i)
        game.play(std::string("tap ResultUI/replayBtn\nuntil-state PlayUI 10\n") + kAttempt);
    std::vector<long> added;
    long before = 0;
    for (const auto& snapshot : game.report()) {
        added.push_back(showRequests(snapshot) - before);
        before = showRequests(snapshot);
    }
    return added;
}

TEST(AdCountdownPlay, RequestsFallOnTheStatedTimeUpsPerChannel) {
    // The result screen asks at its 3rd showing and every 4th after; the time-up sequence at the 4th
    // time-up, then every 3rd on the two stores and every 5th elsewhere.
    EXPECT_EQ(requestsPerAttempt("GooglePlay", 7), (std::vector<long>{0, 0, 1, 1, 0, 0, 2}));
    EXPECT_EQ(requestsPerAttempt("TapTap", 9), (std::vector<long>{0, 0, 1, 1, 0, 0, 1, 0, 1}));
}

TEST(AdCountdownPlay, TheFirstLevelNeverRequestsFromTheTimeUpSequence) {
    DataFolder data;
    PlaySession game(data.path());
    std::string script = play_test::toLevel(0);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) script += "tap ResultUI/replayBtn\nuntil-state PlayUI 10\n";
        script += "tap LevelClickOnTheButton/button\nuntil-state ResultUI 6100\nframes 45\nreport\n";
    }
    game.play(script);
    std::vector<long> total;
    for (const auto& snapshot : game.report()) total.push_back(showRequests(snapshot));
    // Only the result screen's own countdown asks, at its 3rd showing.
    EXPECT_EQ(total, (std::vector<long>{0, 0, 1, 1, 1}));
}

}  // namespace
