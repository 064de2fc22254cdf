// Headless play of the number race (level 6) through the scripted driver: the test reads the digit
// in the middle slot and presses its key, as a player does.
#include <gtest/gtest.h>

#include <array>

#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 5;
constexpr int kTarget = 80;
constexpr int kSlots = 7;
constexpr int kMiddleSlot = 3;

std::array<std::string, kSlots> slots(PlaySession& game) {
    std::array<std::string, kSlots> texts;
    for (int i = 0; i < kSlots; ++i)
        texts[static_cast<size_t>(i)] =
            play_test::textAt(game, "LevelFastNumber/numberTextList/" + std::to_string(i) + "/text");
    return texts;
}

// The digit the player must key in; -1 when the middle slot shows none.
int middleDigit(PlaySession& game) {
    const std::string shown = slots(game)[kMiddleSlot];
    return shown.size() == 1 && shown[0] >= '0' && shown[0] <= '9' ? shown[0] - '0' : -1;
}

std::string press(int digit) {
    return "tap-text " + std::to_string(digit) + " LevelFastNumber/tbList\n";
}

TEST(LevelFastNumberPlay, EightyMiddleDigitsKeyedInWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelFastNumber");
    ASSERT_GE(middleDigit(game), 0);

    game.play(press(middleDigit(game)));
    const auto first = game.now();
    EXPECT_TRUE(first["isPlaying"].get<bool>());
    EXPECT_EQ(first["score"], 1);
    for (int keyed = 1; keyed < kTarget && !::testing::Test::HasFatalFailure(); ++keyed) {
        const int digit = middleDigit(game);
        ASSERT_GE(digit, 0) << "after " << keyed << " digits";
        game.play(press(digit));
    }
    play_test::expectTargetReachedInTime(game, "LevelFastNumber/scoreText", "Digits: 80", kTarget,
                                         game.now()["frame"].get<long>() - first["frame"].get<long>());
    play_test::expectWinOfAnOpenLevel(game, "LevelFastNumber", kTarget);
}

// A key other than the middle digit leaves score and row alone and, before the first right key,
// does not start the clock; the right key shifts the row so the digit sits one slot to the left.
TEST(LevelFastNumberPlay, WrongKeyScoresNothingAndLeavesTheRowAlone) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    const int digit = middleDigit(game);
    ASSERT_GE(digit, 0);
    const auto row = slots(game);

    game.play(press((digit + 1) % 10));
    const auto before = game.now();
    EXPECT_EQ(before["score"], 0);
    EXPECT_FALSE(before["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(before["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(slots(game), row);

    game.play(press(digit));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    const auto shifted = slots(game);
    EXPECT_EQ(shifted[kMiddleSlot - 1], std::to_string(digit));

    const int next = middleDigit(game);
    ASSERT_GE(next, 0);
    game.play(press((next + 9) % 10));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_EQ(slots(game), shifted);
    EXPECT_EQ(play_test::textAt(game, "LevelFastNumber/scoreText"), "Digits: 1");
}

}  // namespace
