/*
 * Drives the clock level as a player would, with queued pointer events, and checks the hands, the
 * score and the level clock. ClockGame loads and starts the level, onFace turns angles into screen
 * points, and wind plays one whole gesture: land, move, lift, with a frame for each event.
 * Clockwise turning adds up in totalAngle as a negative number until a full 4320 degrees gives a
 * point. The parameterised suites build their own ClockGame and LevelClockTest holds one as a
 * member, so every test begins with a freshly started level.
 */
#include "src/levels/level_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "unit/game/support/rotation_gun_fixture.h"

using engine::core::Vec2;
using engine::input::InputEvent;
using game::core::LevelType;
using game::levels::LevelClock;

namespace {

constexpr int kTargetScore = 12;

// The clock level started by the controller, and a finger that circles over its face.
class ClockGame : public rotation_gun_test::LevelFixture {
public:
    explicit ClockGame(Vec2 screen = {750, 1334}) : LevelFixture(screen) {
        level = load<LevelClock>("LevelClock");
        start(*level, LevelType::LevelClock, 4);
    }

    engine::core::SceneObject& face() { return *level->rotateObject.get(); }
    Vec2 centre() { return screenCentreOf(face()); }
    // Well inside the face, whatever the screen's scale.
    float radius() {
        // The distance is 0.3 of the face's width on screen, inside the half width of 0.5. Three
        // times this radius is 0.9 widths from the centre, which is how a test lands off the face.
        const auto corners = engine::ui::RectTransform::of(face()).screenCorners();
        return 0.3f * (corners[2].x - corners[0].x);
    }
    // `degrees` anticlockwise on screen from the face's three o'clock.
    Vec2 onFace(double degrees, float distance) {
        const double r = degrees * std::numbers::pi / 180.0;
        const Vec2 c = centre();
        // Screen y grows downwards, so the sine is subtracted: 90 degrees has cosine 0 and sine 1
        // and gives a point straight above the centre.
        return {c.x + distance * static_cast<float>(std::cos(r)),
                c.y - distance * static_cast<float>(std::sin(r))};
    }
    // Lands at twelve o'clock, turns by `byDegrees` (negative: clockwise) in moves of at most 90
    // degrees, one a frame, and lifts. `landAt` overrides where the finger lands.
    void wind(double byDegrees, std::function<Vec2()> landAt = {}) {
        const float r = radius();
        // Rounding up keeps each move at 90 degrees or less: -720 takes 8 moves, -4300 takes 48 of
        // about 89.6 degrees. A move of half a turn or more could equally be read as turning the
        // other way.
        const int moves = static_cast<int>(std::ceil(std::abs(byDegrees) / 90.0));
        queue(InputEvent::pointerDown(0, landAt ? landAt() : onFace(90, r)));
        step();
        for (int i = 1; i <= moves; ++i) {
            queue(InputEvent::pointerMove(0, onFace(90 + byDegrees * i / moves, r)));
            step();
        }
        // The last move already ended at this angle, so lifting here adds no turn of its own.
        queue(InputEvent::pointerUp(0, onFace(90 + byDegrees, r)));
        step();
    }

    // A screen shown over the level, as the main menu is once the player leaves an attempt: a picture
    // over the whole canvas that takes pointers.
    void coverWithAScreen() {
        engine::core::SceneObject* screen = canvasObject->createChild("Screen");
        screen->addComponent<engine::ui::RectTransform>()->setAnchors({0, 0}, {1, 1});
        screen->addComponent<engine::ui::Image>();
    }

    float minuteZ() { return level->minImage->sceneObject().localRotation().z; }
    float hourZ() { return level->hourImage->sceneObject().localRotation().z; }

    LevelClock* level = nullptr;
};

class LevelClockTest : public ::testing::Test {
protected:
    ClockGame play;
};

// The screen size is a constructor argument of ClockGame, so each case builds its own game instead
// of using LevelClockTest.
class LevelClockScreens : public ::testing::TestWithParam<Vec2> {};

TEST_P(LevelClockScreens, WindingClockwiseReachesTheTargetWellWithinTheLevelTime) {
    ClockGame play(GetParam());
    ASSERT_NE(play.level, nullptr);
    ASSERT_FALSE(play.manager->isPlaying);
    // The first landing is handled in the next frame, so counting starts there. One wind of 720
    // degrees takes 10 frames (landing, 8 moves, lift) and six of them make 4320, so 12 points
    // need about 720 frames, half the limit checked below. The 6000 only ends the loop if the
    // score stops rising.
    const int firstInput = play.frame() + 1;
    while (play.level->score < kTargetScore && play.frame() - firstInput < 6000) play.wind(-720);

    EXPECT_EQ(play.level->score, kTargetScore);
    EXPECT_LT(play.frame() - firstInput, 1500);
    EXPECT_TRUE(play.manager->isPlaying);
    EXPECT_GT(play.manager->curLevelTime, 0.0f);
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("clock_number", kTargetScore));
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelClockScreens,
                         ::testing::Values(Vec2{750, 1334}, Vec2{375, 667}, Vec2{1080, 2340}),
                         [](const auto& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the size is written like 750x1334.
                             return std::to_string(static_cast<int>(row.param.x)) + "x" +
                                    std::to_string(static_cast<int>(row.param.y));
                         });

struct RefusedTurn {
    const char* name;
    std::function<void(ClockGame&)> act;
    // Without this, GoogleTest would print the raw bytes of the struct when a case fails.
    friend void PrintTo(const RefusedTurn& c, std::ostream* os) { *os << c.name; }
};

class LevelClockRefused : public ::testing::TestWithParam<RefusedTurn> {};

TEST_P(LevelClockRefused, MovesNothingAndLeavesTheClockStopped) {
    ClockGame play;
    GetParam().act(play);

    EXPECT_FALSE(play.manager->isPlaying);
    EXPECT_FLOAT_EQ(play.manager->curLevelTime, play.manager->levelTime);
    EXPECT_EQ(play.level->score, 0);
    EXPECT_EQ(play.level->totalAngle, 0.0f);
    EXPECT_EQ(play.minuteZ(), 0.0f);
    EXPECT_EQ(play.hourZ(), 0.0f);
}

// The anticlockwise case turns 4680 degrees, more than a point takes, so it would score if
// direction were ignored. In the second case only the landing is off the face; the moves still
// circle over it, so the landing alone decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelClockRefused,
    ::testing::Values(RefusedTurn{"Anticlockwise", [](ClockGame& p) { p.wind(4320 + 360); }},
                      RefusedTurn{
                          "FingerLandedOffTheFace",
                          [](ClockGame& p) { p.wind(-720, [&p] { return p.onFace(90, p.radius() * 3); }); }},
                      RefusedTurn{"ClockLevelNotShown",
                                  [](ClockGame& p) {
                                      p.level->sceneObject().setActive(false);
                                      p.wind(-720);
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LevelClockTest, HourHandTurnsClockwiseAtATwelfthOfTheMinuteHand) {
    // A quarter turn of the minute hand moves the hour hand 90 / 12 = 7.5 degrees.
    play.wind(-90);
    EXPECT_NEAR(play.minuteZ(), -90.0f, 0.01f);
    EXPECT_NEAR(play.hourZ(), -7.5f, 0.01f);
    EXPECT_NEAR(play.level->totalAngle, -90.0f, 0.01f);
    EXPECT_TRUE(play.manager->isPlaying);
}

TEST_F(LevelClockTest, EachPointTakesAFull4320DegreesAndNothingCarriesOver) {
    engine::log::Capture log;
    // This stops 20 degrees short of a point. The sum survives the lift, so the next gesture
    // continues from 4300.
    play.wind(-4300);
    EXPECT_EQ(play.level->score, 0);
    EXPECT_FALSE(play.hasPlayed("clockH"));

    play.wind(-30);  // 4330 in all: the 10 beyond 4320 are dropped
    EXPECT_EQ(play.level->score, 1);
    EXPECT_EQ(play.level->totalAngle, 0.0f);
    EXPECT_TRUE(play.hasPlayed("clockH"));
    EXPECT_TRUE(log.contains("加分1"));
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("clock_number", 1));
    // The hands keep their place: 4330 clockwise is ten degrees past twelve.
    EXPECT_NEAR(play.minuteZ(), -10.0f, 0.01f);
    EXPECT_NEAR(play.hourZ(), -10.0f / 12, 0.01f);

    // Counting starts from zero again, so the second point takes the same two steps: 4300 is still
    // short and 30 more passes the mark.
    play.wind(-4300);
    EXPECT_EQ(play.level->score, 1);
    play.wind(-30);
    EXPECT_EQ(play.level->score, 2);
}

TEST_F(LevelClockTest, AfterAnAbandonedAttemptWindingOverTheScreenAboveScoresNothing) {
    // With only 20 degrees missing, even a small part of the next gesture reaching the level would
    // score.
    play.wind(-4300);
    ASSERT_TRUE(play.manager->isPlaying);
    const float minute = play.minuteZ();
    play.coverWithAScreen();  // the level stays active under the screen the player went to

    play.wind(-720);
    EXPECT_EQ(play.level->score, 0);
    EXPECT_NEAR(play.level->totalAngle, -4300.0f, 0.01f);
    EXPECT_EQ(play.minuteZ(), minute);
    EXPECT_FALSE(play.hasPlayed("clockH"));
}

TEST_F(LevelClockTest, StartingAgainPutsBothHandsAtZeroAndTheCounterAt0) {
    // Leaves something for the restart to clear: one point, 100 degrees towards the next, and both
    // hands away from twelve.
    play.wind(-4330);
    play.wind(-100);
    ASSERT_EQ(play.level->score, 1);

    play.start(*play.level, LevelType::LevelClock, 4);
    EXPECT_EQ(play.level->score, 0);
    EXPECT_EQ(play.level->totalAngle, 0.0f);
    EXPECT_EQ(play.level->minImage->sceneObject().localRotation(), (engine::core::Vec3{0, 0, 0}));
    EXPECT_EQ(play.level->hourImage->sceneObject().localRotation(), (engine::core::Vec3{0, 0, 0}));
    EXPECT_EQ(play.level->scoreText->text(), play.scoreLine("clock_number", 0));
    EXPECT_FALSE(play.manager->isPlaying);
}

}  // namespace
