// Headless play of the tap level through the scripted driver: the real scenes, input path and
// settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

// Every line ends in a newline, so the results can be joined with other script parts directly; 0
// gives an empty string.
std::string taps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap LevelClickOnTheButton/button\n";
    return s;
}

// The taps are split 1 + 299 so that a report falls before the first tap, one right after it and
// one on the result screen.
TEST(TapLevelPlay, ThreeHundredTapsWinUnlockLevelTwoAndTheProgressIsKept) {
    DataFolder data;
    {
        PlaySession game(data.path());
        game.play(play_test::toLevel(0) + "report\n" + taps(1) + "report\n" + taps(299) +
                  "until-state ResultUI 7000\nframes 40\nreport\n");
        const auto& report = game.report();
        ASSERT_EQ(report.size(), 3u);
        EXPECT_FLOAT_EQ(report[0]["curLevelTime"].get<float>(), 60.0f) << "the clock waits for the first tap";
        EXPECT_EQ(report[0]["levelType"], "LevelClickOnTheButton");
        EXPECT_TRUE(report[1]["isPlaying"].get<bool>());
        EXPECT_EQ(report[2]["score"], 300);
        EXPECT_EQ(report[2]["gameState"], "ResultUI");
        // The stored level counts from 0: winning level 0 stores 1, which the player sees as level
        // 2.
        EXPECT_EQ(game.setting("max_level"), 1);
        EXPECT_EQ(game.setting("LevelClickOnTheButton"), 300);
    }
    // The first session ended with its scope, so this one can know the progress only from the
    // shared data folder.
    PlaySession second(data.path());
    EXPECT_EQ(second.now()["maxOpenLevel"], 1) << "a new run sees level 2 open";
}

// The README's sample script, as shipped.
TEST(TapLevelPlay, TheExampleScriptWinsLevelOne) {
    std::ifstream in(std::string(RAVO_SOURCE_DIR) + "/examples/win-level-1.script", std::ios::binary);
    ASSERT_TRUE(in) << "examples/win-level-1.script is missing";
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    DataFolder data;
    PlaySession game(data.path());
    game.play(script);
    // Guards the back() below, which needs at least one report.
    ASSERT_FALSE(game.report().empty());
    const auto& last = game.report().back();
    EXPECT_EQ(last["gameState"], "ResultUI");
    // Compared with the reported target and not with a fixed 300, so the script may tap more often
    // than needed.
    EXPECT_GE(last["score"].get<int>(), last["targetScore"].get<int>());
    EXPECT_EQ(game.setting("max_level"), 1) << "level 2 is open";
}

// One tap short of the 300 that win. The level then runs out of time, which the limit of 7000
// leaves room for.
TEST(TapLevelPlay, TwoHundredNinetyNineTapsLoseAndChangeNothingStored) {
    DataFolder data;
    PlaySession game(data.path());
    game.play(play_test::toLevel(0) + taps(299) + "until-state ResultUI 7000\nframes 40\n");
    // Accepts 0 as well as whatever negative value stands for an absent setting, since a loss need
    // not write either key.
    EXPECT_LE(game.setting("max_level"), 0) << "absent or 0";
    EXPECT_LE(game.setting("LevelClickOnTheButton"), 0);
}

// The 60 seconds on the clock last 6000 frames, so one frame takes 0.01 s. The limit of 7000 lies
// above that, so the wait ends by time-up and not by the limit.
TEST(TapLevelPlay, TimeUpComesSixThousandFramesAfterTheFirstTap) {
    DataFolder data;
    PlaySession game(data.path());
    game.play(play_test::toLevel(0) + taps(1) + "report\nuntil-state ResultUI 7000\nreport\n");
    const auto& report = game.report();
    ASSERT_EQ(report.size(), 2u);
    const long first = report[0]["frame"].get<long>();
    const long end = report[1]["frame"].get<long>();
    // The first tap's clock step ran in the tap's release frame; the snapshot comes one frame later.
    EXPECT_NEAR(end - first, 6000, 2);
}

TEST(TapLevelPlay, MenuButtonAbandonsTheAttempt) {
    DataFolder data;
    PlaySession game(data.path());
    game.play(play_test::toLevel(0) + taps(3) +
              "tap PlayUI/mainUIBtn\nuntil-state MainUI 10\nreport\nframes 60\nreport\n");
    const auto& report = game.report();
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["gameState"], "MainUI");
    // The reports lie 60 frames apart; a clock still running would have lost about 0.6 s between
    // them.
    EXPECT_EQ(report[0]["curLevelTime"], report[1]["curLevelTime"]) << "the clock stopped";
}

}  // namespace
