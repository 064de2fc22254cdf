/*
 * Plays a row of seven digit slots with a ten-key pad: the key that matches the centre slot scores
 * and shifts the row left, any other key only makes a sound. GridLevelFixture loads the panel and
 * starts attempts, while the helpers here find the key for a digit and read the row. The digits
 * live in queueNumerList, with -1 for a blank, and numberTextList shows them, so the tests compare
 * the two after each change.
 */
#include "src/levels/level_fast_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "unit/game/support/grid_level_fixture.h"

using game::core::LevelManager;
using game::core::LevelType;
using game::levels::LevelFastNumber;

namespace {

constexpr size_t kSlots = 7;
constexpr size_t kCentre = 3;

class LevelFastNumberTest : public level_test::GridLevelFixture<LevelFastNumber> {
protected:
    LevelFastNumberTest()
        : GridLevelFixture("UI/Panel/LevelFastNumber", LevelType::LevelFastNumber,
                           &LevelManager::levelFastNumber) {}

    std::vector<std::string> slots() const {
        std::vector<std::string> out;
        for (const auto& slot : level->numberTextList) out.push_back(slot->text());
        return out;
    }
    static std::vector<std::string> asSlots(const std::vector<int>& digits) {
        std::vector<std::string> out;
        // A blank is stored as a negative number and shown as an empty text, so {-1, 4} becomes an
        // empty text and "4".
        for (int d : digits) out.push_back(d < 0 ? "" : std::to_string(d));
        return out;
    }
    // The key labelled with `digit`.
    const engine::core::Ref<game::levels::TextButton>& key(int digit) const {
        // The pad runs 1 to 9 and then 0, so digit 7 is at index 6 and digit 0 is at the last
        // index.
        return level->tbList[digit == 0 ? level->tbList.size() - 1 : static_cast<size_t>(digit - 1)];
    }
    void press(int digit) {
        // The label is checked first, so a wrong mapping fails here. ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(labelOf(key(digit)), std::to_string(digit));
        tapCell(key(digit));
    }
    int centreDigit() const { return level->queueNumerList[kCentre]; }
};

TEST_F(LevelFastNumberTest, AResetShowsThreeBlanksFourDigitsAndThePad) {
    ASSERT_EQ(level->numberTextList.size(), kSlots);
    ASSERT_EQ(level->tbList.size(), 10u);
    level->score = 9;
    startAttempt();
    EXPECT_EQ(level->scoreText->text(), "Digits: 0");
    EXPECT_EQ(level->CenterTextIndex(), static_cast<int>(kCentre));
    ASSERT_EQ(level->queueNumerList.size(), kSlots);
    for (size_t i = 0; i < kSlots; ++i) {
        const int digit = level->queueNumerList[i];
        // The slots left of the centre are for digits already pressed, so they start blank. The
        // centre itself must hold a digit from the start.
        EXPECT_TRUE(i < 3 ? digit == -1 : digit >= 0 && digit <= 9) << "slot " << i << ": " << digit;
    }
    EXPECT_EQ(slots(), asSlots(level->queueNumerList));
    EXPECT_EQ(slots()[0], "");
    const std::vector<std::string> pad = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (size_t i = 0; i < pad.size(); ++i) EXPECT_EQ(labelOf(level->tbList[i]), pad[i]);
    EXPECT_FALSE(manager->isPlaying);
}

TEST_F(LevelFastNumberTest, TheCentreDigitScoresAndShiftsTheRowLeft) {
    startAttempt();
    const std::vector<int> before = level->queueNumerList;
    const int pressed = centreDigit();
    press(pressed);
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(level->scoreText->text(), "Digits: 1");
    EXPECT_TRUE(manager->isPlaying);
    ASSERT_EQ(level->queueNumerList.size(), kSlots);
    // The last slot is left out because its digit is newly drawn and cannot be foreseen.
    for (size_t i = 0; i + 1 < kSlots; ++i) EXPECT_EQ(level->queueNumerList[i], before[i + 1]);
    EXPECT_EQ(slots()[2], std::to_string(pressed)) << "the digit just pressed moves to the third slot";
    EXPECT_EQ(slots(), asSlots(level->queueNumerList));
}

TEST_F(LevelFastNumberTest, AWrongKeyOnlySounds) {
    startAttempt();
    const std::vector<int> before = level->queueNumerList;
    // Adding one modulo ten gives a key that is never the right one, also at the end of the range:
    // 9 leads to 0.
    const engine::core::Vec2 wrongKey = centreOf(objectOf(key((centreDigit() + 1) % 10)));
    down(wrongKey);
    // The sound belongs to the touch-down, so it is checked before the release.
    EXPECT_EQ(playing("Audio_btn"), 1);
    up(wrongKey);
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(level->queueNumerList, before);
    EXPECT_EQ(slots(), asSlots(before));
    EXPECT_FALSE(manager->isPlaying) << "only a correct press starts the clock";
}

TEST_F(LevelFastNumberTest, TheLastKeyIsZero) {
    startAttempt();
    level->queueNumerList[kCentre] = 0;
    // Writing to the list does not change the row on screen, so the texts are refreshed by hand.
    level->UpdateNumberTextList();
    tapCell(level->tbList.back());
    EXPECT_EQ(level->score, 1);
}

TEST_F(LevelFastNumberTest, WithoutSevenSlotsTheRowStaysAsItIsAndPressesStillCount) {
    // Six texts now face seven digits, and the level refuses to write a row of unequal length. The
    // "x" in each text shows that none was touched.
    level->numberTextList.pop_back();
    for (const auto& slot : level->numberTextList) slot->setText("x");
    engine::log::Capture log;
    startAttempt();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"数字列表和text列表数量不同"});
    for (const auto& slot : level->numberTextList) EXPECT_EQ(slot->text(), "x");

    // The digit is read from the list and not from the texts, so it can still be pressed and
    // scored.
    press(centreDigit());
    EXPECT_EQ(level->score, 1);
    EXPECT_EQ(log.errors().size(), 2u) << "once again for the shifted row";
}

TEST_F(LevelFastNumberTest, APlayerReachesTheTargetLongBeforeTimeUp) {
    startAttempt();
    const int target = 80;
    int frames = 0;
    // With two frames a press, 80 digits take 160 frames. The limit of 6000 only ends the loop if
    // presses stop scoring.
    while (level->score < target && frames < 6000) {
        press(centreDigit());
        frames += 2;
    }
    EXPECT_EQ(level->score, target);
    EXPECT_EQ(level->scoreText->text(), "Digits: 80");
    EXPECT_EQ(manager->curLevelTime, clockAfter(frames)) << "one countdown, running since the first touch";
    EXPECT_GT(manager->curLevelTime, 0.0f) << "after " << frames << " frames";
}

}  // namespace
