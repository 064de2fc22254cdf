// A real interstitial over whole attempts in the GooglePlay channel: the result screen's third
// opening shows the test ad the rotation picked, it takes the player's input while it is up, and the
// game answers again once it has closed by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "integration/play_session.h"
#include "services/ads/ad_networks.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

const char* kAttempt =
    "tap LevelClickOnTheButton/button\n"
    "until-state ResultUI 6100\n"
    "frames 45\n";

bool showsText(const nlohmann::json& snapshot, const std::string& text) {
    const auto& texts = snapshot["texts"];
    return std::any_of(texts.begin(), texts.end(),
                       [&](const nlohmann::json& t) { return t["text"] == text; });
}

std::vector<std::string> interstitialEvents(const nlohmann::json& snapshot) {
    std::vector<std::string> events;
    for (const auto& e : snapshot["ads"])
        if (e["format"] == "interstitial")
            events.push_back(e["network"].get<std::string>() + " " + e["event"].get<std::string>());
    return events;
}

TEST(InterstitialPlay, TheThirdResultScreenShowsTheRotationsInterstitialAndTheGameAnswersAfterIt) {
    DataFolder data;
    app::Options options;
    options.channel = "GooglePlay";
    PlaySession game(data.path(), options);
    std::string error;
    // Long enough to be tapped against.
    ASSERT_TRUE(
        game.engine().service<services::ads::AdNetworks>().addOverride("AdMob.interstitialSeconds=4", error))
        << error;
    std::string script = play_test::toLevel(0);
    for (int i = 0; i < 2; ++i)
        script += std::string(kAttempt) + "tap ResultUI/replayBtn\nuntil-state PlayUI 10\n";
    game.play(script + kAttempt +
              "report\n"
              "tap ResultUI/replayBtn\n"
              "frames 2\n"
              "report\n"
              "frames 120\n"
              "report\n"
              "tap ResultUI/replayBtn\n"
              "until-state PlayUI 10\n"
              "report\n");
    const auto& report = game.report();
    ASSERT_EQ(report.size(), 4u);
    // Up over the result screen, and the player's tap on replay went nowhere.
    EXPECT_TRUE(showsText(report[0], "AdMob test ad: interstitial"));
    EXPECT_EQ(report[1]["gameState"], "ResultUI");
    EXPECT_TRUE(showsText(report[1], "AdMob test ad: interstitial"));
    const auto shown = interstitialEvents(report[1]);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "AdMob shown"), shown.end());
    // Closed by itself; the same tap now replays.
    EXPECT_FALSE(showsText(report[2], "AdMob test ad: interstitial"));
    const auto closed = interstitialEvents(report[2]);
    ASSERT_GE(closed.size(), 2u);
    EXPECT_EQ(closed[closed.size() - 2], "AdMob shown");
    EXPECT_EQ(closed.back(), "AdMob closed");
    EXPECT_EQ(report[3]["gameState"], "PlayUI");
    for (const auto& e : report[3]["ads"]) EXPECT_EQ(e["network"], "AdMob");
}

TEST(InterstitialPlay, TheSameScriptGivesTheSameAdEvents) {
    auto adsOfARun = [] {
        DataFolder data;
        app::Options options;
        options.channel = "GooglePlay";
        PlaySession game(data.path(), options);
        std::string script = play_test::toLevel(0);
        for (int i = 0; i < 3; ++i)
            script += std::string(kAttempt) + "tap ResultUI/replayBtn\nuntil-state PlayUI 10\n";
        game.play(script + "report\n");
        return game.report().back()["ads"];
    };
    const nlohmann::json first = adsOfARun();
    EXPECT_GE(first.size(), 6u);  // a load, the show of the third result screen, the next load
    EXPECT_EQ(first, adsOfARun());
}

}  // namespace
