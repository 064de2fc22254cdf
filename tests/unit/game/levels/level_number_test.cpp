/*
 * Checks the level in which the player touches numbers in rising order, twenty-five to a page,
 * while found cells shrink away. After startAttempt and the grow-in, the tests tap cells by their
 * index in tbList and read score, labels, scales and the manager's clock. Score and PageIndex move
 * on at the touch itself, but the new labels appear only after a pause. A cell at scale 0 cannot
 * be hit, so the number of frames stepped between taps decides whether a tap counts.
 */
#include "src/levels/level_number.h"

#include <gtest/gtest.h>

#include <string>

#include "unit/game/support/grid_level_fixture.h"

using game::core::LevelManager;
using game::core::LevelType;
using game::levels::LevelNumber;

namespace {

constexpr int kPage = 25;
constexpr int kScaleFrames = 9;  // 0.3 s

class LevelNumberTest : public level_test::GridLevelFixture<LevelNumber> {
protected:
    LevelNumberTest()
        : GridLevelFixture("UI/Panel/LevelNumber", LevelType::LevelNumber, &LevelManager::levelNumber) {}

    void tapIndex(int i) { tapCell(level->tbList[static_cast<size_t>(i)]); }
    float scaleAt(int i) const { return scaleOf(level->tbList[static_cast<size_t>(i)]); }
    std::string labelAt(int i) const { return labelOf(level->tbList[static_cast<size_t>(i)]); }
    // Cell i holds the i-th number of every page.
    void expectPage(int page) {
        // Labels run on across pages: page 1, cell 0 must read 1 * 25 + 0 + 1 = 26.
        for (int i = 0; i < kPage; ++i)
            EXPECT_EQ(labelAt(i), std::to_string(page * kPage + i + 1)) << "cell " << i;
    }
};

TEST_F(LevelNumberTest, AResetShowsOneToTwentyFiveByListOrder) {
    ASSERT_EQ(level->tbList.size(), static_cast<size_t>(kPage));
    // A leftover score, so that the zero below can only come from the reset.
    level->score = 4;
    startAttempt();
    EXPECT_EQ(level->scoreText->text(), "Numbers: 0");
    expectPage(0);
    steps(1);
    EXPECT_GT(scaleAt(0), 0.0f);
    EXPECT_LT(scaleAt(0), 1.0f) << "the cells grow in over 0.3 s";
    steps(kScaleFrames);
    for (int i = 0; i < kPage; ++i) EXPECT_EQ(scaleAt(i), 1.0f);
    EXPECT_FALSE(manager->isPlaying);
}

TEST_F(LevelNumberTest, OnlyTheNextNumberCountsAndTheFirstOneStartsTheClock) {
    startAttempt();
    steps(kScaleFrames);
    const engine::core::Vec2 two = centreOf(objectOf(level->tbList[1]));
    // Down and up are split so that the sound is checked while the finger is still on the cell.
    down(two);
    EXPECT_EQ(playing("Audio_btn"), 1) << "a wrong touch still sounds";
    up(two);
    EXPECT_EQ(level->score, 0);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(scaleAt(1), 1.0f);

    tapIndex(0);
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(level->scoreText->text(), "Numbers: 1");
    EXPECT_TRUE(manager->isPlaying);
    steps(kScaleFrames);
    EXPECT_EQ(scaleAt(0), 0.0f) << "a found number hides";
    tapIndex(0);
    EXPECT_EQ(level->score, 1) << "and cannot be touched again";
}

TEST_F(LevelNumberTest, TheLastNumberOfAPageBringsTheNextPageBackAfterAPause) {
    startAttempt();
    steps(kScaleFrames);
    // Stops one short, so that the touch completing the page can be checked on its own.
    for (int i = 0; i + 1 < kPage; ++i) tapIndex(i);
    ASSERT_EQ(level->score, kPage - 1);
    tapIndex(kPage - 1);
    EXPECT_EQ(level->score, kPage);
    EXPECT_EQ(level->scoreText->text(), "Numbers: 25");
    EXPECT_EQ(level->PageIndex(), 1);

    // The page turns in the first frame at least 0.3 s after the touch, once every cell is hidden.
    steps(kScaleFrames - 2);
    // A tap takes two frames and touches in the first. Seven more leave the page eight frames past
    // the touch, 8/30 s, still under 0.3 s; the next step makes it nine.
    expectPage(0);
    steps(1);
    expectPage(1);
    for (int i = 0; i + 1 < kPage; ++i)
        EXPECT_EQ(scaleAt(i), 0.0f) << "cell " << i << " grows in from nothing";
    // The page turns before this frame's tweens advance: the last cell turns round a step short of 0.
    EXPECT_LT(scaleAt(kPage - 1), 0.2f);
    steps(kScaleFrames);
    for (int i = 0; i < kPage; ++i) EXPECT_EQ(scaleAt(i), 1.0f);

    // On this page cell 1 shows 27 and cell 0 shows 26.
    tapIndex(1);
    EXPECT_EQ(level->score, kPage) << "27 before 26 does nothing";
    tapIndex(0);
    EXPECT_EQ(level->score, kPage + 1);
    EXPECT_EQ(level->CurNumber(), 27);
}

TEST_F(LevelNumberTest, ReplayingStartsAgainAtOneOnTheFirstPage) {
    startAttempt();
    steps(kScaleFrames);
    for (int i = 0; i < kPage; ++i) tapIndex(i);
    // Waits until the second page has turned in, so the restart has to come back from there.
    steps(kScaleFrames + 1);
    tapIndex(0);
    startAttempt();
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(level->CurNumber(), 1);
    expectPage(0);
}

TEST_F(LevelNumberTest, APlayerReachesTheTargetLongBeforeTimeUp) {
    startAttempt();
    steps(kScaleFrames);
    const int target = 125;
    int frames = 0;
    // The frame limit ends the loop if scoring ever stalls.
    while (level->score < target && frames < 6000) {
        // Between pages the next cell is hidden and the touch misses.
        tapIndex(level->CurNumber() - 1 - level->PageIndex() * kPage);
        // A tap that misses costs two frames as well, and the clock check below needs them all.
        frames += 2;
    }
    EXPECT_EQ(level->score, target);
    // 125 points are five full pages of 25, so the index, counted from 0, has already moved on to
    // 5.
    EXPECT_EQ(level->PageIndex(), 5);
    EXPECT_EQ(manager->curLevelTime, clockAfter(frames)) << "one countdown, running since the first touch";
    EXPECT_GT(manager->curLevelTime, 0.0f) << "after " << frames << " frames";
}

}  // namespace
