/*
 * Fires the gun level's button with one or two fingers and checks the score, the flash picture,
 * the gun picture and the level clock. GunGame loads and starts the level; its press and release
 * only queue events, so nothing happens until the test calls step. A shot counts on release: it
 * starts the clock, shows the flash and leaves a delayed call that, after kFlashSeconds, hides the
 * flash and changes the gun picture to gunShoot.
 */
#include "src/levels/level_gun.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/time/frame_clock.h"
#include "unit/game/support/rotation_gun_fixture.h"

using engine::core::Vec2;
using engine::input::InputEvent;
using game::core::LevelType;
using game::levels::LevelGun;

namespace {

constexpr int kTargetScore = 1600;

class GunGame : public rotation_gun_test::LevelFixture {
public:
    GunGame() {
        level = load<LevelGun>("LevelGun");
        start(*level, LevelType::LevelGun, 8);
    }
    Vec2 button() { return screenCentreOf(level->gunBtn->sceneObject()); }
    bool flashShown() { return level->showImage->enabled(); }
    const std::string& gunPicture() { return level->gunImage->sprite(); }

    // A finger lands on the fire button; the shot comes with the release, one frame later.
    void press(int finger) { queue(InputEvent::pointerDown(finger, button())); }
    void release(int finger) { queue(InputEvent::pointerUp(finger, button())); }

    LevelGun* level = nullptr;
};

class LevelGunTest : public ::testing::Test {
protected:
    GunGame play;
};

TEST_F(LevelGunTest, TwoFingersTakingTurnsReachTheTargetOnOneLevelClock) {
    ASSERT_NE(play.level, nullptr);
    // One finger lifts (a shot) as the other lands, so every frame after the first fires once.
    play.press(0);
    play.step();
    const int firstShot = play.frame() + 1;
    // The fingers swap roles each time: shot 0 lifts finger 0 and lands finger 1, shot 1 lifts
    // finger 1 and lands finger 0. The landing prepares the shot of the next frame, so 1600 shots
    // take 1600 frames.
    for (int shot = 0; shot < kTargetScore; ++shot) {
        play.release(shot % 2);
        play.press(1 - shot % 2);
        play.step();
    }

    EXPECT_EQ(play.level->score, kTargetScore);
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("gunCount", kTargetScore));
    // Later shots never start a second countdown: the clock lost 0.01 a frame, not more.
    const int frames = play.frame() - firstShot;
    // From the first shot to the last are 1599 frames, so 15.99 is gone from the clock. A second
    // countdown would take twice that, far outside the tolerance of one frame's worth.
    EXPECT_NEAR(play.manager->curLevelTime, play.manager->levelTime - 0.01f * static_cast<float>(frames),
                0.01f);
    EXPECT_LT(frames, 6000);
}

TEST_F(LevelGunTest, AfterAResetTheCounterIs0TheFlashHiddenAndTheGunAtRest) {
    for (int shot = 0; shot < 3; ++shot) {
        play.press(0);
        play.step();
        play.release(0);
        // Five frames are about 0.17 s, longer than the flash, so each shot has ended with the gun
        // in its gunShoot picture before the next begins. The restart then has a picture to put
        // back.
        play.step(5);
    }
    ASSERT_EQ(play.level->score, 3);
    ASSERT_EQ(play.gunPicture(), play.level->gunShoot);

    play.start(*play.level, LevelType::LevelGun, 8);
    EXPECT_EQ(play.level->score, 0);
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("gunCount", 0));
    EXPECT_FALSE(play.flashShown());
    EXPECT_EQ(play.gunPicture(), play.level->gunNormal);
    EXPECT_FALSE(play.manager->isPlaying);
}

TEST_F(LevelGunTest, OneShotFlashesForATenthOfASecondThenShowsTheKickedUpGun) {
    play.press(0);
    play.step();
    EXPECT_EQ(play.level->score, 0);  // not on touch-down
    EXPECT_FALSE(play.manager->isPlaying);

    play.release(0);
    play.step();
    // Taken right after the step that handled the release, so the flash is timed from the frame of
    // the shot.
    const double shotAt = play.gameTime();
    EXPECT_EQ(play.level->score, 1);
    EXPECT_TRUE(play.hasPlayed("shoot"));
    EXPECT_TRUE(play.manager->isPlaying);
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("gunCount", 1));

    int framesShown = 0;
    // The time is tested with isDue rather than by counting frames, because three steps of 1/30 s
    // match 0.1 s only up to rounding. The limit of 10 stops the loop if game time does not
    // advance.
    while (!engine::time::isDue(shotAt + LevelGun::kFlashSeconds, play.gameTime()) && framesShown < 10) {
        EXPECT_TRUE(play.flashShown());
        EXPECT_EQ(play.gunPicture(), play.level->gunNormal);
        ++framesShown;
        play.step();
    }
    EXPECT_GE(framesShown, 3);  // 0.1 s at 30 frames a second
    EXPECT_FALSE(play.flashShown());
    EXPECT_EQ(play.gunPicture(), play.level->gunShoot);
}

TEST_F(LevelGunTest, OverlappingShotsEachHideTheFlashATenthOfASecondLater) {
    play.press(0);
    play.step();
    play.release(0);
    // Finger 1 lands in the frame in which finger 0 fires, so the second shot is ready without a
    // separate landing frame.
    play.press(1);
    play.step();
    const double firstAt = play.gameTime();
    // This idle frame puts the second shot two frames after the first, about 0.067 s, while the
    // first flash is still showing.
    play.step();
    play.release(1);
    play.step();
    const double secondAt = play.gameTime();
    EXPECT_EQ(play.level->score, 2);
    EXPECT_TRUE(play.flashShown());

    // The first shot's call hides the flash although the second shot is only about a frame old: a
    // later shot neither cancels nor postpones an earlier call.
    play.stepUntil(firstAt + LevelGun::kFlashSeconds);
    EXPECT_FALSE(play.flashShown());
    EXPECT_EQ(play.gunPicture(), play.level->gunShoot);
    EXPECT_TRUE(play.level->hasDelayedCalls());  // the second shot's hiding is still to come

    // The second call finds the flash already hidden and changes nothing to be seen, but it must
    // run so that no delayed call is left.
    play.stepUntil(secondAt + LevelGun::kFlashSeconds);
    EXPECT_FALSE(play.flashShown());
    EXPECT_FALSE(play.level->hasDelayedCalls());
}

// A named gesture that must not fire. It gets the running game and queues its own events, and the
// last one may still be waiting when it returns.
struct MissedShot {
    const char* name;
    std::function<void(GunGame&)> act;
    friend void PrintTo(const MissedShot& c, std::ostream* os) { *os << c.name; }
};

class LevelGunMissed : public ::testing::TestWithParam<MissedShot> {};

TEST_P(LevelGunMissed, FiresNothingAndLeavesTheClockStopped) {
    GunGame play;
    GetParam().act(play);
    // Handles the release that the gesture left in the queue, then gives any late effect a few
    // frames to show.
    play.step(5);

    EXPECT_EQ(play.level->score, 0);
    EXPECT_FALSE(play.hasPlayed("shoot"));
    EXPECT_FALSE(play.flashShown());
    EXPECT_FALSE(play.manager->isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelGunMissed,
                         ::testing::Values(MissedShot{"TapOnTheGunPicture",
                                                      [](GunGame& p) {
                                                          const Vec2 gun = p.screenCentreOf(
                                                              p.level->gunImage->sceneObject());
                                                          p.queue(InputEvent::pointerDown(0, gun));
                                                          p.step();
                                                          p.queue(InputEvent::pointerUp(0, gun));
                                                      }},
                                           MissedShot{"PressSlidOffTheButtonBeforeRelease",
                                                      [](GunGame& p) {
                                                          p.press(0);
                                                          p.step();
                                                          // The press begins on the button and ends 400 away
                                                          // from it vertically, so only the place of the
                                                          // release can keep the shot from firing.
                                                          const Vec2 off = p.button() + Vec2{0, 400};
                                                          p.queue(InputEvent::pointerMove(0, off));
                                                          // The move gets its own frame, so the finger has
                                                          // already left the button when the release arrives.
                                                          p.step();
                                                          p.queue(InputEvent::pointerUp(0, off));
                                                      }}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
