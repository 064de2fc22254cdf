// Headless play of the 1-2-3-4 level (level 4) through the scripted driver: the test touches the
// numbers by their labels, in order, and waits for each new page to come up.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 3;
constexpr int kTarget = 125;
constexpr int kPage = 25;
// The next page shows 0.3 s after its last number and grows in over 0.3 s.
constexpr int kNextPageFrames = 20;
// The first page grows in over 0.3 s when the level opens; a player looks before touching.
const std::string kLookAtTheNumbers = "frames 10\n";

// Every cell of the page fully shown.
bool pageShown(PlaySession& game) {
    for (int i = 0; i < kPage; ++i) {
        engine::core::SceneObject* cell = game.find("LevelNumber/tbList/" + std::to_string(i));
        if (!cell || cell->localScale().x != 1.0f) return false;
    }
    return true;
}

std::string touchNumber(int n) {
    return "tap-text " + std::to_string(n) + " LevelNumber\n";
}

TEST(LevelNumberPlay, FivePagesTouchedInOrderWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + kLookAtTheNumbers);
    ASSERT_EQ(game.now()["levelType"], "LevelNumber");

    game.play(touchNumber(1));
    const auto first = game.now();
    EXPECT_TRUE(first["isPlaying"].get<bool>());
    EXPECT_EQ(first["score"], 1);
    for (int n = 2; n <= kTarget && !::testing::Test::HasFatalFailure(); ++n) {
        if ((n - 1) % kPage == 0) {
            EXPECT_EQ(game.now()["score"], n - 1) << "page " << (n - 1) / kPage << " done";
            game.play("frames " + std::to_string(kNextPageFrames) + "\n");
        }
        game.play(touchNumber(n));
    }
    play_test::expectTargetReachedInTime(game, "LevelNumber/scoreText", "Numbers: 125", kTarget,
                                         game.now()["frame"].get<long>() - first["frame"].get<long>());
    play_test::expectWinOfAnOpenLevel(game, "LevelNumber", kTarget);
}

// Only the next number counts: a number ahead of it, or one already taken, leaves the score where it
// is, and before the first correct touch the clock does not start.
TEST(LevelNumberPlay, WrongNumbersScoreNothingAndDoNotStartTheClock) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + kLookAtTheNumbers);
    ASSERT_TRUE(pageShown(game)) << "the touches below land on grown cells";
    game.play(touchNumber(2) + touchNumber(25));
    const auto before = game.now();
    EXPECT_EQ(before["score"], 0);
    EXPECT_FALSE(before["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(before["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(play_test::textAt(game, "LevelNumber/scoreText"), "Numbers: 0");

    game.play(touchNumber(1));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());

    game.play(touchNumber(3) + touchNumber(1));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_EQ(play_test::textAt(game, "LevelNumber/scoreText"), "Numbers: 1");
    game.play(touchNumber(2));
    EXPECT_EQ(game.now()["score"], 2) << "2 is still the next number";
}

// A taken number shrinks away to nothing: it is no longer on screen, so there is nothing to touch.
TEST(LevelNumberPlay, ATakenNumberLeavesTheScreen) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + kLookAtTheNumbers + touchNumber(1) + "frames 10\n");
    engine::core::SceneObject* taken = game.find("LevelNumber/tbList/0");
    ASSERT_NE(taken, nullptr);
    ASSERT_EQ(taken->localScale().x, 0.0f);
    EXPECT_EQ(game.run(touchNumber(1)), 2);
    EXPECT_NE(game.errors().find("no visible text \"1\" under \"LevelNumber\""), std::string::npos)
        << game.errors();
    EXPECT_EQ(game.now()["score"], 1);
}

}  // namespace
