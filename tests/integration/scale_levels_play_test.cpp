// Headless play of the two scale levels through the scripted driver: two fingers spreading (small to
// big, level 8) or pinching (big to small, level 10, the last of the sequence) over the screen scale
// the picture between 0.05 and 2, one point each time it reaches the far end.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kTarget = 28;

struct ScaleLevelCase {
    const char* levelType;
    int levelIndex;
    const char* picture;  // object path of the picture the fingers scale
    float startScale;
    // A gesture of the right way that stops half-way: the clock starts, nothing scores.
    const char* halfWay;
    float halfWayScale;
    float halfWayTolerance;
    const char* halfWayNote;
    // The rest of the way: one point, and the picture back at its start.
    const char* restOfTheWay;
    const char* backNote;
    // A gesture by a little more than the factor of 40 between 0.05 and 2, so it never falls just short;
    // it reaches the far end only in its last frame, so the picture ends at its start.
    const char* onePoint;
    const char* gestureNote;
    const char* scoreText;
    // The wrong way: ignored; then the right way scales and starts the clock.
    const char* wrongWay;
    const char* rightWay;
    float rightWayScale;
    bool lastLevel;
    const char* openingHint;  // object path and text of the hint the level opens with, or none
    const char* openingHintText;
};

void PrintTo(const ScaleLevelCase& c, std::ostream* os) {
    *os << c.levelType;
}

class ScaleLevelPlay : public ::testing::TestWithParam<ScaleLevelCase> {
protected:
    float pictureScale(PlaySession& game) {
        engine::core::SceneObject* picture = game.find(GetParam().picture);
        return picture ? picture->localScale().x : NAN;
    }
};

TEST_P(ScaleLevelPlay, TwentyEightGesturesTheRightWayWinTheLevel) {
    const ScaleLevelCase& c = GetParam();
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(c.levelIndex));
    ASSERT_EQ(game.now()["levelType"], c.levelType);
    EXPECT_FLOAT_EQ(pictureScale(game), c.startScale);
    if (c.openingHint) {
        EXPECT_EQ(play_test::textAt(game, c.openingHint), c.openingHintText);
    }
    EXPECT_EQ(play_test::textAt(game, std::string(c.levelType) + "/wheelHint"), "")
        << "headless there is no mouse";

    game.play(c.halfWay);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), c.halfWayScale, c.halfWayTolerance) << c.halfWayNote;
    EXPECT_EQ(game.now()["score"], 0);
    game.play(c.restOfTheWay);
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_FLOAT_EQ(pictureScale(game), c.startScale) << c.backNote;

    for (int gestures = 0; game.now()["score"] < kTarget && gestures < 2 * kTarget; ++gestures) {
        const int before = game.now()["score"];
        ASSERT_EQ(game.run(c.onePoint), 0) << game.errors();
        EXPECT_EQ(game.now()["score"], before + 1) << c.gestureNote;
        EXPECT_FLOAT_EQ(pictureScale(game), c.startScale);
    }
    play_test::expectTargetReachedInTime(game, std::string(c.levelType) + "/scoreText", c.scoreText, kTarget,
                                         play_test::framesOnTheClock(game));
    if (!c.lastLevel) {
        play_test::expectWinOfAnOpenLevel(game, c.levelType, kTarget);
        EXPECT_NE(game.find("ResultUI/nextBtn"), nullptr);
        return;
    }
    EXPECT_EQ(play_test::textAt(game, "ResultUI/resultText"), "Level Complete");
    const std::string tip = play_test::textAt(game, "ResultUI/resultTipText");
    EXPECT_EQ(tip.rfind("You scored 28 and unlocked the next level!\n", 0), 0u) << tip;
    EXPECT_EQ(game.setting("max_level"), 10) << "one past the last index: every level passed";
    EXPECT_EQ(game.setting(c.levelType), kTarget);
    EXPECT_EQ(game.find("ResultUI/nextBtn"), nullptr) << "there is no next level";
    EXPECT_NE(game.find("ResultUI/replayBtn"), nullptr);
}

// The wrong way scales nothing and does not start the clock; the right way afterwards does both.
TEST_P(ScaleLevelPlay, AGestureTheWrongWayIsIgnored) {
    const ScaleLevelCase& c = GetParam();
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(c.levelIndex) + c.wrongWay + "frames 10\n");
    const auto wrong = game.now();
    EXPECT_FALSE(wrong["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(wrong["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(wrong["score"], 0);
    EXPECT_FLOAT_EQ(pictureScale(game), c.startScale);

    game.play(c.rightWay);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_NEAR(pictureScale(game), c.rightWayScale, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScaleLevelPlay,
    ::testing::Values(
        ScaleLevelCase{"LevelSmall2Big", 7, "LevelSmall2Big/smallObject", 0.05f, "pinch 20 10\n", 1.0f, 0.01f,
                       "twenty times 0.05", "pinch 2.1 10\n", "back to the small start", "pinch 45 20\n",
                       "one point per spread", "Enlarged: 28", "pinch 0.25 20\n", "pinch 2 10\n", 0.1f, false,
                       "LevelSmall2Big/spreadHintText", "Spread two fingers on the dot to make it grow"},
        ScaleLevelCase{"LevelBig2Small", 9, "LevelBig2Small/bigObject", 2.0f, "pinch 0.05 10\n", 0.1f, 0.001f,
                       "a twentieth of 2", "pinch 0.48 10\n", "back to the large start", "pinch 0.0222 20\n",
                       "one point per pinch", "Shrunk: 28", "pinch 4 20\n", "pinch 0.5 10\n", 1.0f, true,
                       nullptr, nullptr}),
    [](const auto& tp) { return std::string(tp.param.levelType); });

}  // namespace
