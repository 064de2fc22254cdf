// Headless play of the balloon level (level 2) through the scripted driver: the pump is the only
// control, thirty strokes to a balloon.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 1;
constexpr int kTarget = 10;
constexpr int kTapsPerBalloon = 30;

std::string pump(int strokes) {
    std::string s;
    for (int i = 0; i < strokes; ++i) s += "tap LevelBlewBalloon/button\n";
    return s;
}

float balloonScale(PlaySession& game) {
    engine::core::SceneObject* balloon = game.find("LevelBlewBalloon/balloonImage");
    return balloon ? balloon->localScale().x : -1.0f;
}

TEST(LevelBlewBalloonPlay, TenBalloonsPumpedToBurstingWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelBlewBalloon");

    game.play(pump(1));
    const auto first = game.now();
    EXPECT_TRUE(first["isPlaying"].get<bool>());
    game.play(pump(kTapsPerBalloon - 2));
    EXPECT_EQ(game.now()["score"], 0) << "the balloon is full but not yet burst";
    game.play(pump(1));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_FLOAT_EQ(balloonScale(game), 0.1f) << "a new small balloon";

    game.play(pump(kTapsPerBalloon * (kTarget - 1)));
    play_test::expectTargetReachedInTime(game, "LevelBlewBalloon/scoreText", "Balloons: 10", kTarget,
                                         game.now()["frame"].get<long>() - first["frame"].get<long>());
    play_test::expectWinOfAnOpenLevel(game, "LevelBlewBalloon", kTarget);
}

// Only the pump counts: touching the balloon or the counter neither scores nor starts the clock, and
// the first stroke starts the clock though it only grows the balloon.
TEST(LevelBlewBalloonPlay, TouchingTheBalloonIsIgnoredAndTheFirstStrokeStartsTheClockWithoutScoring) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) +
              "tap LevelBlewBalloon/balloonImage\ntap LevelBlewBalloon/scoreText\nframes 10\n");
    const auto before = game.now();
    EXPECT_FALSE(before["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(before["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(before["score"], 0);
    EXPECT_FLOAT_EQ(balloonScale(game), 0.1f);

    game.play(pump(1));
    const auto after = game.now();
    EXPECT_TRUE(after["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(after["curLevelTime"].get<float>(), 59.99f);
    EXPECT_EQ(after["score"], 0);
    EXPECT_FLOAT_EQ(balloonScale(game), 0.15f);
}

}  // namespace
