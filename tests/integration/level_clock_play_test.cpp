// Headless play of the clock level (level 5) through the scripted driver: one finger circling over the
// clock face; twelve clockwise turns of the minute hand are one point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 4;
constexpr int kTarget = 12;
// A little over the 4320 degrees of one point, so the hand's measured angle never falls just short;
// the excess is not carried into the next point.
const std::string kOnePoint = "circle LevelClock/rotateObject -4400 30\n";

float handAngle(PlaySession& game, const std::string& hand) {
    engine::core::SceneObject* object = game.find("LevelClock/" + hand);
    return object ? object->localRotation().z : NAN;
}

TEST(LevelClockPlay, TwelvePointsOfClockwiseWindingWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelClock");
    EXPECT_EQ(play_test::textAt(game, "LevelClock/scoreText"), "Turns: 0");

    game.play(kOnePoint);
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    // 4400 degrees leave the minute hand 80 degrees past twelve and the hour hand a twelfth of the way.
    EXPECT_NEAR(handAngle(game, "minImage"), -80, 0.5);
    EXPECT_NEAR(handAngle(game, "hourImage"), std::remainder(-4400.0 / 12, 360.0), 0.5);

    for (int turns = 1; game.now()["score"] < kTarget && turns < 2 * kTarget; ++turns) {
        ASSERT_EQ(game.run(kOnePoint), 0) << game.errors();
        EXPECT_EQ(game.now()["score"], turns + 1) << "one point per 4400 degrees";
    }
    play_test::expectTargetReachedInTime(game, "LevelClock/scoreText", "Turns: 12", kTarget,
                                         play_test::framesOnTheClock(game));
    play_test::expectWinOfAnOpenLevel(game, "LevelClock", kTarget);
    EXPECT_NE(game.find("ResultUI/nextBtn"), nullptr);
}

// Anticlockwise winding moves neither hand and does not start the clock; a clockwise quarter turn
// on the same face then does both.
TEST(LevelClockPlay, AnAnticlockwiseTurnIsIgnored) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + "circle LevelClock/rotateObject 720 30\nframes 10\n");
    const auto back = game.now();
    EXPECT_FALSE(back["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(back["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(back["score"], 0);
    EXPECT_EQ(handAngle(game, "minImage"), 0);
    EXPECT_EQ(handAngle(game, "hourImage"), 0);

    game.play("circle LevelClock/rotateObject -90 10\n");
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(handAngle(game, "minImage"), -90, 0.5);
    EXPECT_NEAR(handAngle(game, "hourImage"), -7.5, 0.1);
    EXPECT_EQ(game.now()["score"], 0);
}

// Leaving an attempt for the main menu keeps the clock level active under the menu: winding over
// the menu where the face lies must not reach it.
TEST(LevelClockPlay, WindingOverTheMainMenuAfterLeavingAnAttemptScoresNothing) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + "circle LevelClock/rotateObject -4000 30\n" +
              "tap PlayUI/mainUIBtn\nuntil-state MainUI 30\n");
    ASSERT_EQ(game.now()["gameState"], "MainUI");
    const float minute = handAngle(game, "minImage");
    const auto score = game.now()["score"];

    ASSERT_EQ(game.run(kOnePoint), 0) << game.errors();
    EXPECT_EQ(game.now()["score"], score);
    EXPECT_EQ(handAngle(game, "minImage"), minute);
    EXPECT_EQ(game.now()["gameState"], "MainUI");
}

}  // namespace
