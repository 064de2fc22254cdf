/*
 * Checks the level in which each touch moves a cell one colour along the cycle red, green, yellow,
 * blue, and a grid of one single colour scores a round and is dealt again. Because deals vary, the
 * tests either overwrite the faces with setFace after startAttempt or, in the full playthrough,
 * read them and work out their moves. Only a touch leads to a comparison of the cells, so faces
 * set directly do not score by themselves. The first touch of a started attempt also sets the
 * clock running.
 */
#include "src/levels/level_same_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/levels/level_colours.h"
#include "unit/game/support/grid_level_fixture.h"

using engine::core::Colour;
using game::core::LevelManager;
using game::core::LevelType;
using game::levels::LevelSameColor;
namespace colours = game::levels::level_colours;

namespace {

class LevelSameColorTest : public level_test::GridLevelFixture<LevelSameColor> {
protected:
    LevelSameColorTest()
        : GridLevelFixture("UI/Panel/LevelSameColor", LevelType::LevelSameColor,
                           &LevelManager::levelSameColor) {}

    Colour faceAt(size_t i) const { return faceOf(level->tbList[i]); }
    // Writes the image directly, past the level's touch handling, so it neither scores nor starts
    // the clock.
    void setFace(size_t i, Colour c) { level->tbList[i]->image->setColour(c); }
    void tapIndex(size_t i) { tapCell(level->tbList[i]); }
    // Position of the colour in the cycle; -1 outside it.
    static int cyclePosition(Colour c) {
        const std::vector<Colour> cycle = {colours::red, colours::green, colours::yellow, colours::blue};
        const auto it = std::find(cycle.begin(), cycle.end(), c);
        // Lets callers do arithmetic on colours: red is 0 and blue is 3.
        return it == cycle.end() ? -1 : static_cast<int>(it - cycle.begin());
    }
    // One face outside the cycle is enough to fail the whole deal.
    bool dealtFromTheFour() const {
        for (size_t i = 0; i < level->tbList.size(); ++i)
            if (cyclePosition(faceAt(i)) < 0) return false;
        return true;
    }
};

TEST_F(LevelSameColorTest, AResetDealsTheFourColoursAndACountOfZero) {
    // A stale count, so that "Rounds: 0" has to come from the reset.
    level->score = 3;
    startAttempt();
    EXPECT_EQ(level->scoreText->text(), "Rounds: 0");
    // The order matters as well as the contents, since the next colour is the following entry.
    EXPECT_EQ(level->colorList,
              (std::vector<Colour>{colours::red, colours::green, colours::yellow, colours::blue}));
    EXPECT_TRUE(dealtFromTheFour());
    EXPECT_FALSE(manager->isPlaying);
}

TEST_F(LevelSameColorTest, NextColourFollowsTheCycleAndStartsItOverForAStranger) {
    // The list is filled directly here; the lookup needs no running attempt.
    level->InitColorList();
    const std::vector<std::pair<Colour, Colour>> cases = {
        {colours::red, colours::green},
        {colours::green, colours::yellow},
        {colours::yellow, colours::blue},
        {colours::blue, colours::red},
        {colours::cyan, colours::red},
        // Colours compare exactly: nearly yellow is a stranger.
        {Colour{1, 0.92156863f, 0.016f, 1}, colours::red}};
    for (const auto& [from, to] : cases) EXPECT_EQ(level->GetNextColor(from), to);
}

TEST_F(LevelSameColorTest, ATouchMovesTheCellOnAndStartsTheClock) {
    startAttempt();
    setFace(0, colours::blue);
    setFace(1, colours::red);  // never all equal after one touch
    down(centreOf(objectOf(level->tbList[0])));
    EXPECT_EQ(faceAt(0), colours::red) << "blue comes round to red";
    EXPECT_EQ(playing("Audio_btn"), 1);
    EXPECT_EQ(level->score, 0);
    EXPECT_TRUE(manager->isPlaying) << "every touch is a valid move";
}

TEST_F(LevelSameColorTest, MakingAllCellsEqualScoresAndDealsAgain) {
    startAttempt();
    setFace(0, colours::red);
    // Leaves the grid one touch from a match: cell 0 goes from red to green, like the rest.
    for (size_t i = 1; i < level->tbList.size(); ++i) setFace(i, colours::green);
    tapIndex(0);
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(level->scoreText->text(), "Rounds: 1");
    EXPECT_EQ(playing("tip1"), 1);
    EXPECT_TRUE(dealtFromTheFour());
    bool allGreen = true;
    for (size_t i = 0; i < level->tbList.size(); ++i) allGreen = allGreen && faceAt(i) == colours::green;
    EXPECT_FALSE(allGreen) << "a new deal";
}

TEST_F(LevelSameColorTest, ADealThatHappensToMatchScoresOnlyAfterALaterTouch) {
    startAttempt();
    for (size_t i = 0; i < level->tbList.size(); ++i) setFace(i, colours::yellow);
    // Ten idle frames over a matching grid show that matches are not looked for frame by frame.
    steps(10);
    EXPECT_EQ(level->score, 0);
    for (int n = 0; n < 3; ++n) tapIndex(0);
    EXPECT_EQ(level->score, 0) << "yellow, blue, red, green: no match yet";
    tapIndex(0);
    EXPECT_EQ(level->score, 1) << "round to yellow again";
}

TEST_F(LevelSameColorTest, NothingCountsBeforeTheLevelIsStarted) {
    // There is no startAttempt before this tap, which is the point of the test.
    tapIndex(0);
    EXPECT_EQ(playing("Audio_btn"), 0);
    EXPECT_FALSE(manager->isPlaying);
}

TEST_F(LevelSameColorTest, APlayerReachesTheTargetLongBeforeTimeUp) {
    startAttempt();
    const int target = 5;
    int frames = 0;
    while (level->score < target && frames < 6000) {
        // Bring every cell round to the colour that takes the fewest touches in all.
        int best = 0, bestTouches = 1 << 30;
        // Tries each of the four colours as the goal; on a tie the earlier one in the cycle stays.
        for (int c = 0; c < 4; ++c) {
            int touches = 0;
            // Touches only go forward, so the distance wraps: from blue (3) to red (0) is (0 - 3 +
            // 4) % 4 = 1. Adding 4 keeps the remainder from going negative.
            for (size_t i = 0; i < level->tbList.size(); ++i)
                touches += (c - cyclePosition(faceAt(i)) + 4) % 4;
            if (touches < bestTouches) {
                best = c;
                bestTouches = touches;
            }
        }
        // A point brings a new deal, which makes the chosen colour out of date. Both loops below
        // stop as soon as the score changes, and the next pass chooses again.
        const int scoreBefore = level->score;
        for (size_t i = 0; i < level->tbList.size() && level->score == scoreBefore; ++i)
            while (cyclePosition(faceAt(i)) != best && level->score == scoreBefore && frames < 6000) {
                tapIndex(i);
                frames += 2;
            }
        // With every cell already on the best colour the loops above tap nothing. Without this tap
        // neither score nor frames would move and the outer loop would never end.
        if (level->score == scoreBefore) {  // a deal that already matches needs a touch round
            tapIndex(0);
            frames += 2;
        }
    }
    EXPECT_EQ(level->score, target);
    EXPECT_EQ(level->scoreText->text(), "Rounds: 5");
    // The first tap starts the clock and each tap takes two frames, so the counted frames are the
    // whole running time.
    EXPECT_EQ(manager->curLevelTime, clockAfter(frames)) << "one countdown, running since the first touch";
    EXPECT_GT(manager->curLevelTime, 0.0f) << "after " << frames << " frames";
}

}  // namespace
