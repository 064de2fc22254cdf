/*
 * Drives the balloon level through simulated taps on its pump and checks the balloon, counter,
 * sounds, burst and clock. The fixture loads the level from its template; startAttempt() begins a
 * run, and pump() presses and releases at the pump's centre, which takes two frames. A balloon
 * grows from 0.1 by 0.05 a tap, and the thirtieth tap pops it, adds a point and puts a small one
 * in its place. The colour test calls OnButtonClick directly instead, so its 1800 clicks pass no
 * frames.
 */
#include "src/levels/level_blew_balloon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "src/levels/balloon_eggs_components.h"
#include "unit/game/support/template_level_fixture.h"

using engine::core::Colour;
using game::core::LevelManager;
using game::core::LevelType;
using game::levels::LevelBlewBalloon;

namespace {

const std::vector<Colour> kBalloonColours{
    {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}};

bool isBalloonColour(Colour c) {
    return std::find(kBalloonColours.begin(), kBalloonColours.end(), c) != kBalloonColours.end();
}

// The balloon's scale after `taps` growing taps, in the level's single-precision arithmetic.
float sizeAfter(int taps) {
    // Adds step by step because the growth test compares with ==: 0.1f + taps * 0.05f may round
    // differently in the last bits, while this repeats the level's own sums. Two taps give about
    // 0.2.
    float size = 0.1f;
    for (int i = 0; i < taps; ++i) size += 0.05f;
    return size;
}

// The level from its template, wired into the level flow controller, with the English texts.
class LevelBlewBalloonTest
    : public level_test::TemplateLevelFixture<LevelBlewBalloon,
                                              game::levels::registerLevelComponentsBalloonEggs> {
protected:
    LevelBlewBalloonTest()
        : TemplateLevelFixture("UI/Panel/LevelBlewBalloon", LevelType::LevelBlewBalloon,
                               &LevelManager::levelBlewBalloon, 1) {}

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the next lines would go on to use a level that may be null.
        ASSERT_NO_FATAL_FAILURE(TemplateLevelFixture::SetUp());
        ASSERT_TRUE(level->button && level->buttonImage && level->scoreText && level->balloonImage &&
                    level->balloonExplode);
        ASSERT_EQ(level->explodeList.size(), 3u);
    }

    // One tap on the pump; answers the clips that started on the frame of the click (the release).
    std::vector<std::string> pump() {
        const engine::core::Vec2 at = centreOf(level->button->sceneObject());
        down(at);
        // Taken between press and release, so a clip still playing from an earlier tap is not
        // reported as new.
        const std::vector<bool> before = channelsPlaying();
        up(at);
        std::vector<std::string> started;
        const auto& channels = game::foundation::SoundManager::Instance()->audioChannels;
        for (size_t i = 0; i < channels.size(); ++i)
            if (!before[i] && channels[i]->isPlaying()) started.push_back(channels[i]->clip()->name());
        return started;
    }
    void pump(int taps) {
        for (int i = 0; i < taps; ++i) pump();
    }
    static std::vector<bool> channelsPlaying() {
        std::vector<bool> playing;
        for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels)
            playing.push_back(channel->isPlaying());
        return playing;
    }
    static float volumeOf(std::string_view clip) {
        for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels)
            if (channel->isPlaying() && channel->clip()->name() == clip) return channel->volume();
        // No playing channel has the clip: -1 matches none of the expected volumes, so the
        // caller's comparison fails.
        return -1;
    }

    float balloonScale() const { return level->balloonImage->sceneObject().localScale().x; }
    std::string counter() const { return level->scoreText->text(); }
    const std::string& pumpSprite() const { return level->buttonImage->sprite(); }
    const engine::ui::Image& burst() const { return *level->balloonExplode; }
};

}  // namespace

TEST_F(LevelBlewBalloonTest, AStartedLevelShowsACountOfZeroAndASmallBalloon) {
    // A leftover score makes sure that the start itself clears the count.
    level->score = 4;
    startAttempt();
    EXPECT_EQ(counter(), "Balloons: 0");
    EXPECT_FLOAT_EQ(balloonScale(), 0.1f);
    EXPECT_EQ(level->balloonImage->sceneObject().localScale().z, 0.1f);
    EXPECT_FALSE(burst().enabled());
    EXPECT_FALSE(manager->isPlaying);
}

TEST_F(LevelBlewBalloonTest, EveryBalloonTakesThirtyTapsAndPopsIntoANewSmallOne) {
    startAttempt();
    // The second round shows that a pop starts the growth over. Tap 1 gives 0.15, tap 29 gives
    // 1.55, and tap 30 pops the balloon instead of taking it to 1.6.
    for (int balloon = 1; balloon <= 2; ++balloon) {
        for (int tap = 1; tap <= 29; ++tap) {
            pump();
            ASSERT_EQ(balloonScale(), sizeAfter(tap)) << "balloon " << balloon << ", tap " << tap;
        }
        EXPECT_NEAR(balloonScale(), 1.55f, 1e-5f);
        EXPECT_EQ(level->score, balloon - 1) << "a full balloon pops only on the next tap";

        pump();
        EXPECT_EQ(level->score, balloon);
        EXPECT_EQ(counter(), "Balloons: " + std::to_string(balloon));
        EXPECT_FLOAT_EQ(balloonScale(), 0.1f);
        EXPECT_TRUE(isBalloonColour(level->balloonImage->colour()));
    }
}

TEST_F(LevelBlewBalloonTest, TheFirstTapStartsTheClockThoughItScoresNothing) {
    startAttempt();
    pump();
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(level->score, 0);
    EXPECT_LT(manager->curLevelTime, 60.0f);
    const float afterFirst = manager->curLevelTime;
    pump();
    // One chain of countdown steps: two frames later the clock is two steps further on, not four.
    EXPECT_FLOAT_EQ(manager->curLevelTime, afterFirst - 0.02f);
}

TEST_F(LevelBlewBalloonTest, ThePumpSwapsOnEveryTapAndBlowsQuietlyOnEverySecond) {
    startAttempt();
    const std::vector<std::string> blew{"Blew"};
    EXPECT_EQ(pump(), blew);
    EXPECT_EQ(pumpSprite(), "UI/Art/Game/PumpDown");
    EXPECT_FLOAT_EQ(volumeOf("Blew"), 0.1f);
    EXPECT_TRUE(pump().empty());
    EXPECT_EQ(pumpSprite(), "UI/Art/Game/PumpUp");
    EXPECT_EQ(pump(), blew);
    EXPECT_TRUE(pump().empty());
    const engine::core::Vec2 nativeSize{240, 440};
    EXPECT_EQ(engine::ui::RectTransform::of(level->buttonImage->sceneObject()).sizeDelta(), nativeSize);
}

TEST_F(LevelBlewBalloonTest, ARestartLeavesThePumpWhereItWas) {
    startAttempt();
    pump();
    ASSERT_EQ(pumpSprite(), "UI/Art/Game/PumpDown");
    // A start does not reset the pump's position, so the next tap goes on with the upward half of
    // the stroke.
    startAttempt();
    EXPECT_EQ(pumpSprite(), "UI/Art/Game/PumpDown");
    EXPECT_TRUE(pump().empty()) << "down to up is silent";
    EXPECT_EQ(pumpSprite(), "UI/Art/Game/PumpUp");
}

TEST_F(LevelBlewBalloonTest, APopPlaysTheBurstInTheBalloonsColourFrameByFrameThenHidesIt) {
    startAttempt();
    const Colour magenta{1, 0, 1, 1};
    // Set before the pop, because the burst has to keep the old balloon's colour while the new
    // balloon gets its own.
    level->balloonImage->setColour(magenta);
    pump(29);
    const std::vector<std::string> started = pump();
    EXPECT_NE(std::find(started.begin(), started.end(), "BalloonBroken"), started.end());
    EXPECT_FLOAT_EQ(volumeOf("BalloonBroken"), 1.0f);

    // Each frame stays 0.05 s: a call made at frame k is due in frame k + 2 at 30 frames a second.
    const std::vector<std::string> shown{"UI/Art/Game/BalloonBurst1", "UI/Art/Game/BalloonBurst1",
                                         "UI/Art/Game/BalloonBurst2", "UI/Art/Game/BalloonBurst2",
                                         "UI/Art/Game/BalloonBurst3", "UI/Art/Game/BalloonBurst3"};
    // pump() has already run the frame of the pop, so each frame is checked before stepping on:
    // three sprites of two frames each, and the sixth step hides the overlay.
    for (size_t frame = 0; frame < shown.size(); ++frame) {
        ASSERT_TRUE(burst().enabled()) << "frame " << frame;
        EXPECT_EQ(burst().sprite(), shown[frame]) << "frame " << frame;
        EXPECT_EQ(burst().colour(), magenta);
        steps(1);
    }
    EXPECT_FALSE(burst().enabled());
    steps(10);
    EXPECT_FALSE(burst().enabled());
}

TEST_F(LevelBlewBalloonTest, WithoutBurstFramesAPopHidesTheOverlayAtOnce) {
    level->explodeList.clear();
    startAttempt();
    // Shown by hand, and only after the start, so that the pop has something to hide.
    level->balloonExplode->setEnabled(true);
    pump(30);
    EXPECT_EQ(level->score, 1);
    EXPECT_FALSE(burst().enabled());
}

TEST_F(LevelBlewBalloonTest, NewBalloonsTakeEachOfTheFiveColoursAndNoOther) {
    startAttempt();
    std::set<std::vector<float>> seen;
    // Sixty balloons make a missing colour unlikely: with equal chances, a given colour stays away
    // with a probability of 0.8^60, about 1.5 in a million.
    for (int balloon = 0; balloon < 60; ++balloon) {
        for (int tap = 0; tap < 30; ++tap) level->OnButtonClick();
        const Colour c = level->balloonImage->colour();
        ASSERT_TRUE(isBalloonColour(c)) << c.r << " " << c.g << " " << c.b << " " << c.a;
        seen.insert({c.r, c.g, c.b, c.a});
    }
    EXPECT_EQ(level->score, 60);
    EXPECT_EQ(seen.size(), kBalloonColours.size());
}

TEST_F(LevelBlewBalloonTest, TenBalloonsThroughThePumpReachTheTargetLongBeforeTheClockEnds) {
    {
        // The capture ends with this block, so it covers the setup alone and not the run that
        // follows.
        engine::log::Capture quiet;  // the other levels are not part of this fixture
        manager->InitLevelSequence();
        manager->InitLevelTargetScore();
    }
    ASSERT_EQ(level->targetScore, 10);
    startAttempt();
    int frames = 0;
    // Ten balloons of 30 taps at two frames each make 600 frames, about 6 off the clock's 60. The
    // limit of 6000 frames is the whole clock at 0.01 a frame, and it ends the loop should the
    // score stall.
    while (level->score < level->targetScore && frames < 6000) {
        pump();
        frames += 2;
    }
    EXPECT_EQ(level->score, 10);
    EXPECT_EQ(frames, 600);
    EXPECT_GT(manager->curLevelTime, 0.0f);
}

TEST_F(LevelBlewBalloonTest, TapsBesideThePumpAreIgnored) {
    startAttempt();
    // Only the pump's own area takes taps: on the balloon or the counter they neither start the
    // clock nor grow anything.
    tap(centreOf(level->balloonImage->sceneObject()));
    tap(centreOf(level->scoreText->sceneObject()));
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(pumpSprite(), "UI/Art/Game/PumpUp");
    EXPECT_FLOAT_EQ(balloonScale(), 0.1f);
}
