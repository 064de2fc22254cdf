/*
 * Plays the level in which four cells are shown at a time and touching one hides it and brings in
 * another. The tests start an attempt, wait for the cells to grow in, touch them through the
 * pointer and compare score, text, sound, clock and scale. The level's lists of shown and hidden
 * indexes change at the touch itself, while the scales catch up over the next frames, so the two
 * can disagree for a moment. The colour cycle runs on through resets, so the expected colours
 * depend on how many cells have been shown since the level was created.
 */
#include "src/levels/level_4_boxs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/levels/level_colours.h"
#include "unit/game/support/grid_level_fixture.h"

using game::core::LevelManager;
using game::core::LevelType;
using game::levels::Level4Boxs;
namespace colours = game::levels::level_colours;

namespace {

// At 30 frames a second, 0.1 s is three frames.
constexpr int kGrowFrames = 3;  // 0.1 s

class Level4BoxsTest : public level_test::GridLevelFixture<Level4Boxs> {
protected:
    Level4BoxsTest()
        : GridLevelFixture("UI/Panel/Level4Boxs", LevelType::Level4Boxs, &LevelManager::level4Boxs) {}

    // Both lists hold indexes into tbList, which the helpers below take as their argument.
    std::vector<int> shown() const { return level->ActiveIndexList(); }
    std::vector<int> hidden() const { return level->UnActiveIndexList(); }
    static bool has(const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    }
    void tapIndex(int i) { tapCell(level->tbList[static_cast<size_t>(i)]); }
    float scaleAt(int i) const { return scaleOf(level->tbList[static_cast<size_t>(i)]); }
    engine::core::Colour faceAt(int i) const { return faceOf(level->tbList[static_cast<size_t>(i)]); }
};

TEST_F(Level4BoxsTest, AResetShowsFourCellsGrowingInAndACountOfZero) {
    const int cells = static_cast<int>(level->tbList.size());
    ASSERT_GE(cells, 5) << "a tap shows a new cell before the tapped one is hidden";
    // A leftover score makes the reset visible; from a score of 0 the check below would prove
    // nothing.
    level->score = 7;
    startAttempt();
    EXPECT_EQ(level->countText->text(), "Boxes: 0");
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_EQ(hidden().size(), static_cast<size_t>(cells - 4));

    steps(1);
    for (int i : shown()) EXPECT_GT(scaleAt(i), 0.0f) << "cell " << i << " grows";
    for (int i : shown()) EXPECT_LT(scaleAt(i), 1.0f) << "cell " << i << " takes 0.1 s";
    // With the step above this makes four frames, one more than the growth needs, so the scales
    // can be compared exactly with 1 and 0.
    steps(kGrowFrames);
    for (int i : shown()) EXPECT_EQ(scaleAt(i), 1.0f);
    for (int i : hidden()) EXPECT_EQ(scaleAt(i), 0.0f);
    EXPECT_FALSE(manager->isPlaying) << "showing the level does not start the clock";
}

TEST_F(Level4BoxsTest, TouchingAShownCellScoresAndAnotherCellGrowsWhileItShrinks) {
    startAttempt();
    steps(kGrowFrames);
    const std::vector<int> before = shown();
    const int touched = before.front();

    // Only the press is sent: the score, the sound and the swap of cells all have to happen
    // without waiting for the release.
    down(centreOf(level->tbList[static_cast<size_t>(touched)]->sceneObject()));
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(level->countText->text(), "Boxes: 1");
    EXPECT_TRUE(manager->isPlaying) << "the first scoring touch starts the clock";
    EXPECT_EQ(playing("Audio_btn"), 1);
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_FALSE(has(shown(), touched));
    EXPECT_TRUE(has(hidden(), touched));
    std::vector<int> added;
    for (int i : shown())
        if (!has(before, i)) added.push_back(i);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added.front(), touched);

    steps(1);
    EXPECT_LT(scaleAt(touched), 1.0f);
    EXPECT_GT(scaleAt(added.front()), 0.0f);
    steps(kGrowFrames);
    EXPECT_EQ(scaleAt(touched), 0.0f);
    EXPECT_EQ(scaleAt(added.front()), 1.0f);
}

TEST_F(Level4BoxsTest, AShrinkingCellSoundsButScoresNothingAndAHiddenOneIsNotThere) {
    startAttempt();
    steps(kGrowFrames);
    const int touched = shown().front();
    const engine::core::Vec2 at = centreOf(level->tbList[static_cast<size_t>(touched)]->sceneObject());
    tap(at);
    ASSERT_EQ(level->score, 1);
    // A tap lasts two frames, press and release, and shrinking takes three, so some size is left.
    ASSERT_GT(scaleAt(touched), 0.0f) << "still shrinking";

    // The sound must be over before the next touch, or the count of 1 below could come from the
    // first tap.
    steps(kGrowFrames);  // the first cell's sound has ended
    ASSERT_EQ(playing("Audio_btn"), 0);
    const std::vector<int> shownBefore = shown();
    // Put it back to half size, as if caught mid-shrink: it is hidden in the lists all the same.
    level->tbList[static_cast<size_t>(touched)]->sceneObject().setLocalScale({0.5f, 0.5f, 0.5f});
    down(at);
    EXPECT_EQ(playing("Audio_btn"), 1) << "the cell's own sound";
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(shown(), shownBefore);
    up(at);

    steps(kGrowFrames);
    const int never = hidden().front();
    ASSERT_EQ(scaleAt(never), 0.0f);
    tapIndex(never);
    EXPECT_EQ(level->score, 1) << "a hidden cell has no area to touch";
}

TEST_F(Level4BoxsTest, NothingCountsBeforeTheLevelIsStarted) {
    tapIndex(0);
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(playing("Audio_btn"), 0);
    EXPECT_FALSE(manager->isPlaying);
}

// Counts of consecutive cells in one colour, from a new level object.
TEST_F(Level4BoxsTest, TheColourCycleGivesRedTenTimesThenElevenOfEach) {
    auto* fresh = canvasObject->createChild("fresh")->addComponent<Level4Boxs>();
    // The list has to be filled before the first colour is drawn. A new object is used so that the
    // count starts at the beginning of the cycle.
    fresh->InitColorList();
    const std::vector<std::pair<engine::core::Colour, int>> runs = {
        {colours::red, 10},  {colours::yellow, 11},  {colours::green, 11}, {colours::cyan, 11},
        {colours::blue, 11}, {colours::magenta, 11}, {colours::red, 11},   {colours::yellow, 11}};
    int drawn = 0;
    // One full cycle is 10 + 5 x 11 = 65 cells, so the second red run starts at drawn = 65 and is
    // 11 long, unlike the first.
    for (const auto& [colour, count] : runs)
        for (int n = 0; n < count; ++n, ++drawn) ASSERT_EQ(fresh->GetNextColor(), colour) << "cell " << drawn;
}

TEST_F(Level4BoxsTest, TheColourCycleCarriesOnAcrossAttempts) {
    startAttempt();  // cells 1 to 4 of the cycle
    for (int i : shown()) EXPECT_EQ(faceAt(i), colours::red);
    steps(kGrowFrames);
    for (int n = 0; n < 6; ++n) tapIndex(shown().front());  // cells 5 to 10
    // The list is copied before the tap, because the new cell is found as the one index that was
    // not shown before.
    std::vector<int> before = shown();
    tapIndex(before.front());
    int eleventh = -1;
    for (int i : shown())
        if (!has(before, i)) eleventh = i;
    ASSERT_NE(eleventh, -1);
    EXPECT_EQ(faceAt(eleventh), colours::yellow) << "the 11th cell shown";

    startAttempt();  // cells 12 to 15: yellow still
    EXPECT_EQ(level->score, 0);
    for (int i : shown()) EXPECT_EQ(faceAt(i), colours::yellow);
    steps(kGrowFrames);
    // Yellow covers cells 11 to 21, so the last of these seven taps already brings in the first
    // green cell, the 22nd.
    for (int n = 0; n < 7; ++n) tapIndex(shown().front());  // cells 16 to 22
    before = shown();
    tapIndex(before.front());
    for (int i : shown()) {
        if (has(before, i)) continue;
        EXPECT_EQ(faceAt(i), colours::green) << "the 23rd cell shown";
    }
}

TEST_F(Level4BoxsTest, APlayerReachesTheTargetLongBeforeTimeUp) {
    startAttempt();
    steps(kGrowFrames);
    const int target = 200;
    int frames = 0;
    // If every tap scores, 200 taps take 400 frames; the limit of 6000 only ends the loop when
    // taps stop scoring.
    while (level->score < target && frames < 6000) {
        tapIndex(shown().back());  // the newest cell, caught while it still grows
        frames += 2;
    }
    EXPECT_EQ(level->score, target);
    EXPECT_EQ(level->countText->text(), "Boxes: 200");
    // At one step of 0.01 a frame, 400 frames take about 4 off the clock. A second countdown
    // running alongside would take twice that and fail here.
    EXPECT_EQ(manager->curLevelTime, clockAfter(frames)) << "one countdown, running since the first touch";
    EXPECT_GT(manager->curLevelTime, 0.0f) << "after " << frames << " frames";
}

}  // namespace
