// Headless play of the big-to-small level (level 10, the last of the sequence) through the scripted
// driver: two fingers pinching over the screen shrink the picture from 2 to 0.05, one point each time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 9;
constexpr int kTarget = 28;
// A pinch by a little more than the factor of 40 from 2 to 0.05, so it never falls just short; it
// reaches 0.05 only in its last frame, so the picture ends at its large start.
const std::string kOnePoint = "pinch 0.0222 20\n";

long framesOnTheClock(PlaySession& game) {
    return std::lround((60.0 - game.now()["curLevelTime"].get<double>()) / 0.01);
}

float pictureScale(PlaySession& game) {
    engine::core::SceneObject* picture = game.find("LevelBig2Small/bigObject");
    return picture ? picture->localScale().x : NAN;
}

TEST(LevelBig2SmallPlay, TwentyEightPinchesWinTheLastLevelAndOpenNothingAfterIt) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelBig2Small");
    EXPECT_FLOAT_EQ(pictureScale(game), 2.0f);

    game.play("pinch 0.05 10\n");
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), 0.1f, 0.001f) << "a twentieth of 2";
    EXPECT_EQ(game.now()["score"], 0);
    game.play("pinch 0.48 10\n");
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_FLOAT_EQ(pictureScale(game), 2.0f) << "back to the large start";

    for (int pinches = 0; game.now()["score"] < kTarget && pinches < 2 * kTarget; ++pinches) {
        const int before = game.now()["score"];
        ASSERT_EQ(game.run(kOnePoint), 0) << game.errors();
        EXPECT_EQ(game.now()["score"], before + 1) << "one point per pinch";
        EXPECT_FLOAT_EQ(pictureScale(game), 2.0f);
    }
    play_test::expectTargetReachedInTime(game, "LevelBig2Small/scoreText", "Shrunk: 28", kTarget,
                                         framesOnTheClock(game));
    EXPECT_EQ(play_test::textAt(game, "ResultUI/resultText"), "Level Complete");
    const std::string tip = play_test::textAt(game, "ResultUI/resultTipText");
    EXPECT_EQ(tip.rfind("You scored 28 and unlocked the next level!\n", 0), 0u) << tip;
    EXPECT_EQ(game.setting("max_level"), 10) << "one past the last index: every level passed";
    EXPECT_EQ(game.setting("LevelBig2Small"), kTarget);
    EXPECT_EQ(game.find("ResultUI/nextBtn"), nullptr) << "there is no next level";
    EXPECT_NE(game.find("ResultUI/replayBtn"), nullptr);
}

// Spreading enlarges nothing and does not start the clock; a pinch afterwards does both.
TEST(LevelBig2SmallPlay, ASpreadIsIgnored) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + "pinch 4 20\nframes 10\n");
    const auto spread = game.now();
    EXPECT_FALSE(spread["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(spread["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(spread["score"], 0);
    EXPECT_FLOAT_EQ(pictureScale(game), 2.0f);

    game.play("pinch 0.5 10\n");
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), 1.0f, 0.001f);
}

}  // namespace
