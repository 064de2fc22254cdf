/*
 * Drives the nine-cell egg level frame by frame through its fixture and checks cell states, icon
 * scales, score, clock and log. A test usually calls startAttempt, which leaves one or two eggs,
 * then sets up cells with UpdateItem or taps them and steps a counted number of frames. The
 * spawner stays idle until the first smashed egg starts the clock, so bomb timing can be tested on
 * cells that nothing else refills. Because the spawned items vary, the tests look cells up by
 * state and force a state where they need a particular one.
 */
#include "src/levels/level_eggs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "src/levels/balloon_eggs_components.h"
#include "src/levels/level_eggs_item.h"
#include "unit/game/support/template_level_fixture.h"

using game::core::LevelManager;
using game::core::LevelType;
using game::levels::EggsItemState;
using game::levels::LevelEggs;
using game::levels::LevelEggsItem;

namespace {

constexpr int kFramesPerSecond = 30;

// The level from its template (nine cells), wired into the level flow controller. The level stands
// outside the sequence; the index its attempts are started under does not matter here.
class LevelEggsTest
    : public level_test::TemplateLevelFixture<LevelEggs, game::levels::registerLevelComponentsBalloonEggs> {
protected:
    LevelEggsTest()
        : TemplateLevelFixture("UI/Panel/LevelEggs", LevelType::LevelEggs, &LevelManager::levelEggs) {}

    // The wrapper stops this function when the base setup fails, since a fatal assertion by itself
    // leaves only the function it stands in. The pointer checks let the helpers below dereference
    // icons and buttons unchecked. The collected cell pointers are borrowed; the level's item list
    // keeps the cells.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TemplateLevelFixture::SetUp());
        ASSERT_TRUE(level->scoreText);
        ASSERT_EQ(level->itemList.size(), 9u);
        for (const auto& item : level->itemList) {
            ASSERT_TRUE(item && item->itemIcon && item->button);
            cells.push_back(item.get());
        }
    }

    int count(EggsItemState state) const {
        return static_cast<int>(std::count_if(
            cells.begin(), cells.end(), [state](const LevelEggsItem* c) { return c->itemState == state; }));
    }
    // Searches in list order and gives null when no cell matches. Right after a reset both an egg
    // and an empty cell exist, because one or two of nine cells hold eggs, so callers use the
    // result unchecked there.
    LevelEggsItem* first(EggsItemState state) const {
        for (LevelEggsItem* c : cells)
            if (c->itemState == state) return c;
        return nullptr;
    }
    static float iconScale(const LevelEggsItem& cell) { return cell.itemIcon->sceneObject().localScale().x; }
    static engine::core::Vec2 centre(const LevelEggsItem& cell) {
        return centreOf(cell.button->sceneObject());
    }
    // The name of an empty cell that still shows a picture; the empty text when there is none.
    std::string visibleEmptyCell() const {
        for (const LevelEggsItem* c : cells)
            if (c->itemState == EggsItemState::None && iconScale(*c) != 0.0f) return c->sceneObject().name();
        return {};
    }
    // Blocks every cell but one egg with a struck bomb, then smashes that egg: the clock starts and the
    // spawner, in the same frame, refills the one free cell and begins its cool-down. Answers that cell.
    LevelEggsItem* smashTheOnlyEgg() {
        // A reset may leave two eggs. The loop turns the second into a bomb as well, so exactly
        // one egg remains. Calling OnButtonPress directly strikes the bombs without stepping
        // frames here, and a struck bomb holds its cell until the next reset.
        LevelEggsItem* egg = first(EggsItemState::Egg);
        for (LevelEggsItem* c : cells) {
            if (c == egg) continue;
            c->UpdateItem(EggsItemState::Bomb);
            c->OnButtonPress();
        }
        tap(centre(*egg));
        return egg;
    }

    std::vector<LevelEggsItem*> cells;
};

}  // namespace

TEST_F(LevelEggsTest, AResetShowsZeroAndOneOrTwoEggsAndNothingMoreUntilAnEggIsSmashed) {
    std::set<int> eggCounts;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // A leftover score makes the zero below prove that the reset cleared it.
        level->score = 3;
        startAttempt();
        EXPECT_EQ(level->scoreText->text(), "0");
        const int eggs = count(EggsItemState::Egg);
        EXPECT_TRUE(eggs == 1 || eggs == 2) << eggs;
        EXPECT_EQ(count(EggsItemState::None), 9 - eggs);
        eggCounts.insert(eggs);
        // One second is twice the spawner's half-second cool-down, so a spawner that ran without
        // the clock would show up in the counts.
        steps(kFramesPerSecond);
        EXPECT_EQ(count(EggsItemState::Egg), eggs) << "the spawner waits for the clock";
        EXPECT_EQ(visibleEmptyCell(), "");
    }
    // Both counts must turn up within the twenty attempts; a reset that placed the same number
    // each time would fail here.
    EXPECT_EQ(eggCounts, (std::set<int>{1, 2}));
}

TEST_F(LevelEggsTest, AnEggGrowsInOverAThirdOfASecondWithOneOfTheEggPictures) {
    startAttempt();
    LevelEggsItem* egg = first(EggsItemState::Egg);
    const auto& pictures = level->eggsIconSpriteList;
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), egg->itemIcon->sprite()), pictures.end());
    // A third of a second is ten frames at 30 per second: after one the scale lies strictly
    // between 0 and 1, and after nine more it is exactly 1.
    steps(1);
    EXPECT_GT(iconScale(*egg), 0.0f);
    EXPECT_LT(iconScale(*egg), 1.0f);
    steps(9);
    EXPECT_EQ(iconScale(*egg), 1.0f);
}

TEST_F(LevelEggsTest, SmashingAnEggOnReleaseScoresStartsTheClockAndLetsTheSpawnerFillACell) {
    startAttempt();
    steps(10);
    // With two eggs, seven cells are empty. The smash makes eight and the spawn in the same frame
    // brings it back to seven, which is again 9 - eggsBefore.
    const int eggsBefore = count(EggsItemState::Egg);
    LevelEggsItem* egg = first(EggsItemState::Egg);
    down(centre(*egg));
    EXPECT_EQ(egg->itemState, EggsItemState::Egg) << "a cell reacts on release";
    EXPECT_FALSE(manager->isPlaying);

    // Opened between press and release, so the message found can only come from the release.
    engine::log::Capture log;
    up(centre(*egg));
    EXPECT_TRUE(log.contains("砸蛋"));
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(level->scoreText->text(), "1");
    EXPECT_TRUE(manager->isPlaying);
    // The smashed egg went at once; the spawner ran in the same frame and placed one egg or bomb.
    EXPECT_EQ(count(EggsItemState::None), 9 - eggsBefore);
    EXPECT_EQ(visibleEmptyCell(), "");
}

TEST_F(LevelEggsTest, TheSpawnerPlacesOneItemEveryCoolDownPlusTheFrameThatFindsItOver) {
    startAttempt();
    LevelEggsItem* egg = first(EggsItemState::Egg);
    tap(centre(*egg));

    // The cool-down loses one frame step per frame in float; the frame that finds it over spawns.
    float coolDown = 0.5f;
    // On paper 0.5 s is fifteen steps, but float rounding can leave a tiny rest that costs one
    // more. Repeating the subtraction settles this, and starting at 1 adds the spawning frame,
    // giving 16 or 17.
    int interval = 1;
    while (coolDown > 0) {
        coolDown -= static_cast<float>(1.0 / kFramesPerSecond);
        ++interval;
    }
    int filled = 9 - count(EggsItemState::None);
    std::vector<int> spawnFrames;
    // Four intervals are at most 68 frames, fewer than the 129 a bomb lasts, so no cell empties
    // meanwhile. At most two cells are filled at the start, so four more still fit.
    for (int frame = 1; frame <= 4 * interval; ++frame) {
        steps(1);
        const int now = 9 - count(EggsItemState::None);
        if (now > filled) spawnFrames.push_back(frame);
        EXPECT_LE(now - filled, 1);
        filled = now;
    }
    EXPECT_EQ(spawnFrames, (std::vector<int>{interval, 2 * interval, 3 * interval, 4 * interval}));
}

TEST_F(LevelEggsTest, TappingAnEmptyCellOnlyLogs) {
    startAttempt();
    LevelEggsItem* empty = first(EggsItemState::None);
    const int eggs = count(EggsItemState::Egg);
    engine::log::Capture log;
    tap(centre(*empty));
    EXPECT_TRUE(log.contains("空状态"));
    EXPECT_EQ(level->score, 0);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(empty->itemState, EggsItemState::None);
    EXPECT_EQ(count(EggsItemState::Egg), eggs);
}

TEST_F(LevelEggsTest, ABombLeftAloneShrinksAwayAfterItsTimeAndItsCellCanBeFilledAgain) {
    startAttempt();
    LevelEggsItem* cell = first(EggsItemState::None);
    cell->UpdateItem(EggsItemState::Bomb);
    EXPECT_EQ(cell->itemIcon->sprite(), "UI/Art/Game/Bomb");
    steps(10);
    EXPECT_EQ(iconScale(*cell), 1.0f);
    // 3.8 s of waiting: 114 frames; then 0.5 s of shrinking: 15 frames.
    steps(114 - 10);
    EXPECT_EQ(iconScale(*cell), 1.0f);
    steps(1);
    // The cell remains a bomb while it shrinks and becomes empty only with the last of the fifteen
    // frames, 129 after it was placed.
    EXPECT_EQ(cell->itemState, EggsItemState::Bomb);
    EXPECT_LT(iconScale(*cell), 1.0f);
    steps(14);
    EXPECT_EQ(cell->itemState, EggsItemState::None);
    EXPECT_EQ(iconScale(*cell), 0.0f);

    // Refilling the same cell shows that the finished shrink leaves nothing behind that would hide
    // or remove the new egg.
    cell->UpdateItem(EggsItemState::Egg);
    steps(10);
    EXPECT_EQ(cell->itemState, EggsItemState::Egg);
    EXPECT_EQ(iconScale(*cell), 1.0f);
}

TEST_F(LevelEggsTest, AStruckBombStaysUntilTheNextResetAndScoresNothing) {
    startAttempt();
    LevelEggsItem* cell = first(EggsItemState::None);
    cell->UpdateItem(EggsItemState::Bomb);
    engine::log::Capture log;
    tap(centre(*cell));
    EXPECT_TRUE(log.contains("砸到炸弹"));
    // These 300 frames far outlast the 129 an untouched bomb gets, so the strike must have
    // cancelled its removal.
    steps(10 * kFramesPerSecond);
    EXPECT_EQ(cell->itemState, EggsItemState::Bomb);
    EXPECT_EQ(iconScale(*cell), 1.0f);
    EXPECT_EQ(level->score, 0);
    EXPECT_FALSE(manager->isPlaying);

    startAttempt();
    EXPECT_EQ(count(EggsItemState::Bomb), 0);
}

TEST_F(LevelEggsTest, ABombStruckWhileItShrinksStillGoes) {
    startAttempt();
    LevelEggsItem* cell = first(EggsItemState::None);
    cell->UpdateItem(EggsItemState::Bomb);
    // After 114 frames of waiting, two of the fifteen shrinking frames have run. A strike this
    // late no longer keeps the bomb, unlike one during the wait.
    steps(116);
    ASSERT_LT(iconScale(*cell), 1.0f);
    tap(centre(*cell));
    steps(15);
    EXPECT_EQ(cell->itemState, EggsItemState::None);
    EXPECT_EQ(iconScale(*cell), 0.0f);
}

TEST_F(LevelEggsTest, BombTimersOfAnEarlierAttemptDoNotEmptyTheEggsOfTheNextOne) {
    startAttempt();
    // Half the bombs are shrinking when the level restarts, the other half still wait for their time.
    for (size_t i = 0; i < cells.size(); i += 2) cells[i]->UpdateItem(EggsItemState::Bomb);
    steps(2 * kFramesPerSecond);
    for (size_t i = 1; i < cells.size(); i += 2) cells[i]->UpdateItem(EggsItemState::Bomb);
    // The even cells are now 60 + 57 = 117 frames old, past the 114 of waiting, while the odd ones
    // are at 57.
    steps(57);
    ASSERT_LT(iconScale(*cells[0]), 1.0f);
    ASSERT_EQ(iconScale(*cells[1]), 1.0f);
    startAttempt();
    const int eggs = count(EggsItemState::Egg);
    // The odd cells' old timers would need 57 more frames to wait and 15 to shrink, so 150 frames
    // cover them. The clock is stopped after the restart, so no spawn can mask a lost egg.
    steps(5 * kFramesPerSecond);
    EXPECT_EQ(count(EggsItemState::Egg), eggs);
    for (const LevelEggsItem* c : cells)
        if (c->itemState == EggsItemState::Egg) {
            EXPECT_EQ(iconScale(*c), 1.0f) << c->sceneObject().name();
        }
    EXPECT_EQ(visibleEmptyCell(), "");
}

TEST_F(LevelEggsTest, AnEggSmashedWhileItGrowsStaysGone) {
    startAttempt();
    LevelEggsItem* cell = smashTheOnlyEgg();
    ASSERT_EQ(level->score, 1);
    ASSERT_NE(cell->itemState, EggsItemState::None) << "the spawner refilled the only free cell";
    // The refill may be a bomb; forcing an egg gives both cases the same start.
    if (cell->itemState != EggsItemState::Egg) cell->UpdateItem(EggsItemState::Egg);
    steps(1);
    tap(centre(*cell));
    ASSERT_EQ(level->score, 2) << "the egg was smashed while it was still growing";
    // The cool-down keeps the spawner away from the cell for a while: it must stay empty and hidden.
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_EQ(cell->itemState, EggsItemState::None);
        ASSERT_EQ(iconScale(*cell), 0.0f) << "frame " << frame;
        steps(1);
    }
}

TEST_F(LevelEggsTest, WithEveryCellFullOrBlockedTheSpawnerOnlyWaits) {
    startAttempt();
    LevelEggsItem* cell = smashTheOnlyEgg();
    ASSERT_NE(cell->itemState, EggsItemState::None) << "the spawner refilled the only free cell";
    // A bomb left alone would expire and free its cell, so it is struck too. An egg stays until
    // smashed and needs no tap.
    if (cell->itemState == EggsItemState::Bomb) tap(centre(*cell));
    engine::log::Capture log;
    steps(5 * kFramesPerSecond);
    EXPECT_EQ(count(EggsItemState::None), 0);
    EXPECT_EQ(level->score, 1);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(LevelEggsTest, SmashingEggsAsTheyComeScoresThroughTheWholeAttempt) {
    startAttempt();
    int frames = 0;
    int struckBombs = 0;
    engine::log::Capture log;
    while (frames < 6000 + 30) {
        LevelEggsItem* egg = first(EggsItemState::Egg);
        if (!egg) {
            steps(1);
            ++frames;
        } else {
            tap(centre(*egg));
            // A tap takes two frames, one for the press and one for the release, so the count
            // keeps pace with the engine.
            frames += 2;
        }
        ASSERT_EQ(visibleEmptyCell(), "") << "frame " << frames;
    }
    // Adds one for each log line that equals the bomb message exactly. Only egg cells are tapped,
    // so unstruck bombs time out and free their cells for further spawns.
    for (const std::string& line : log.texts()) struckBombs += line == "砸到炸弹";
    EXPECT_EQ(struckBombs, 0);
    EXPECT_EQ(manager->curLevelTime, 0.0f) << "the attempt ended";
    EXPECT_GT(level->score, 60);
    EXPECT_EQ(level->scoreText->text(), std::to_string(level->score));
}
