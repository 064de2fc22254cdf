// Headless play of the small-to-big level (level 8) through the scripted driver: two fingers
// spreading over the screen enlarge the picture from 0.05 to 2, one point each time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 7;
constexpr int kTarget = 28;
// A spread by a little more than the factor of 40 from 0.05 to 2, so it never falls just short; it
// reaches 2 only in its last frame, so the picture ends at its small start.
const std::string kOnePoint = "pinch 45 20\n";

long framesOnTheClock(PlaySession& game) {
    return std::lround((60.0 - game.now()["curLevelTime"].get<double>()) / 0.01);
}

float pictureScale(PlaySession& game) {
    engine::core::SceneObject* picture = game.find("LevelSmall2Big/smallObject");
    return picture ? picture->localScale().x : NAN;
}

TEST(LevelSmall2BigPlay, TwentyEightSpreadsToTwiceTheSizeWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelSmall2Big");
    EXPECT_FLOAT_EQ(pictureScale(game), 0.05f);
    EXPECT_EQ(play_test::textAt(game, "LevelSmall2Big/spreadHintText"),
              "Spread two fingers on the dot to make it grow");
    EXPECT_EQ(play_test::textAt(game, "LevelSmall2Big/wheelHint"), "") << "headless there is no mouse";

    game.play("pinch 20 10\n");
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), 1.0f, 0.01f) << "twenty times 0.05";
    EXPECT_EQ(game.now()["score"], 0);
    game.play("pinch 2.1 10\n");
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_FLOAT_EQ(pictureScale(game), 0.05f) << "back to the small start";

    for (int spreads = 0; game.now()["score"] < kTarget && spreads < 2 * kTarget; ++spreads) {
        const int before = game.now()["score"];
        ASSERT_EQ(game.run(kOnePoint), 0) << game.errors();
        EXPECT_EQ(game.now()["score"], before + 1) << "one point per spread";
        EXPECT_FLOAT_EQ(pictureScale(game), 0.05f);
    }
    play_test::expectTargetReachedInTime(game, "LevelSmall2Big/scoreText", "Enlarged: 28", kTarget,
                                         framesOnTheClock(game));
    play_test::expectWinOfAnOpenLevel(game, "LevelSmall2Big", kTarget);
    EXPECT_NE(game.find("ResultUI/nextBtn"), nullptr);
}

// Pinching shrinks nothing and does not start the clock; a spread afterwards does both.
TEST(LevelSmall2BigPlay, APinchIsIgnored) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + "pinch 0.25 20\nframes 10\n");
    const auto pinched = game.now();
    EXPECT_FALSE(pinched["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(pinched["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(pinched["score"], 0);
    EXPECT_FLOAT_EQ(pictureScale(game), 0.05f);

    game.play("pinch 2 10\n");
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), 0.1f, 0.001f);
}

}  // namespace
