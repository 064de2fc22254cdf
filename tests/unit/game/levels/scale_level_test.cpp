/*
 * Runs one set of tests over two levels in which a two-finger gesture scales an object, one
 * growing it and the other shrinking it. A ScaleCase row supplies the template, the object to
 * watch and the finger distances, so the test bodies hold no level-specific branches. The fixture
 * loads and starts the level in its constructor, and each test then plays gestures through play.
 * The ratio of the finger distances multiplies the scale; reaching the goal gives a point and puts
 * the start scale back.
 */
#include "src/levels/scale_level.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/input/gesture_recognizers.h"
#include "engine/log/log.h"
#include "src/levels/level_big2_small.h"
#include "src/levels/level_small2_big.h"
#include "unit/game/support/rotation_gun_fixture.h"

using engine::core::Vec3;
using engine::input::InputEvent;
using game::core::LevelType;
using game::levels::ScaleLevel;

namespace {

constexpr int kTargetScore = 28;

// The two scale levels are mirror images: each row says which way is forward for one of them.
struct ScaleCase {
    // Chooses the template to load and also names the test instance.
    const char* templateName;
    LevelType type;
    int index;
    // The two levels keep their object in differently named members. Each row's cast is valid only
    // for the level its own templateName loads, so these must be changed together.
    std::function<engine::core::SceneObject*(ScaleLevel&)> object;
    float startScale;
    const char* scoreKey;
    // Finger distances of a gesture that moves the object forward (by more than the factor 40 a
    // point takes), of one that goes the other way, of a single forward step, and of one that
    // reaches the goal in a single step.
    float fullFrom, fullTo;
    // The ratio runs against the level's direction: 400 to 100 would shrink the object that has to
    // grow.
    float backFrom, backTo;
    float stepFrom, stepTo;
    float goalFrom, goalTo;
    float backWheelNotches;
    // GoogleTest finds this by argument-dependent lookup and prints the template name for a
    // failing row.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.templateName; }
};

// The growing level: 10 to 450 is a factor of 45, enough for one point and far from enough for
// two. The single goal step, 10 to 410, takes 0.05 to 2.05, past 0.05 * 40 = 2.
const ScaleCase kSmall2Big{
    "LevelSmall2Big",
    LevelType::LevelSmall2Big,
    7,
    [](ScaleLevel& l) { return static_cast<game::levels::LevelSmall2Big&>(l).smallObject.get(); },
    0.05f,
    "s2bCount",
    10,
    450,
    400,
    100,
    100,
    200,
    10,
    410,
    -5};
// The shrinking level, with the distances swapped: 400 to 9 takes 2 to 0.045, below 2 / 40 = 0.05.
const ScaleCase kBig2Small{
    "LevelBig2Small",
    LevelType::LevelBig2Small,
    9,
    [](ScaleLevel& l) { return static_cast<game::levels::LevelBig2Small&>(l).bigObject.get(); },
    2.0f,
    "b2sCount",
    450,
    10,
    100,
    400,
    200,
    100,
    400,
    9,
    5};

class ScaleLevelTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    ScaleLevelTest() {
        level = play.load<ScaleLevel>(GetParam().templateName);
        play.start(*level, GetParam().type, GetParam().index);
    }
    Vec3 scale() { return GetParam().object(*level)->localScale(); }
    // All three axes are checked, so a gesture that stretches the object along one of them fails.
    void expectUniformScale(float expected) {
        const Vec3 s = scale();
        EXPECT_FLOAT_EQ(s.x, expected);
        EXPECT_FLOAT_EQ(s.y, expected);
        EXPECT_FLOAT_EQ(s.z, expected);
    }

    rotation_gun_test::LevelFixture play;
    ScaleLevel* level = nullptr;
};

TEST_P(ScaleLevelTest, ForwardGesturesReachTheTargetWellWithinTheLevelTime) {
    const ScaleCase& c = GetParam();
    ASSERT_NE(level, nullptr);
    expectUniformScale(c.startScale);
    const int before = play.frame();
    while (level->score < kTargetScore && play.frame() - before < 6000)
        play.twoFingers(c.fullFrom, c.fullTo, 6);

    EXPECT_EQ(level->score, kTargetScore);
    // 28 gestures of eight frames make 224 frames; a gesture that missed its point or scored twice
    // would change the total.
    EXPECT_EQ(play.frame() - before, kTargetScore * 8);  // one point for every gesture of eight frames
    EXPECT_TRUE(play.manager->isPlaying);
    EXPECT_EQ(level->scoreText->text(), play.scoreLine(c.scoreKey, kTargetScore));
}

TEST_P(ScaleLevelTest, GesturesTheOtherWayMoveNothingAndDoNotStartTheClock) {
    const ScaleCase& c = GetParam();
    play.twoFingers(c.backFrom, c.backTo, 4);
    expectUniformScale(c.startScale);

    // The desktop wheel the wrong way.
    play.queue(InputEvent::wheel(c.backWheelNotches));
    // Ten frames give the queued wheel event time to act, if it were going to.
    play.step(10);
    expectUniformScale(c.startScale);

    EXPECT_EQ(level->score, 0);
    EXPECT_FALSE(play.manager->isPlaying);
}

TEST_P(ScaleLevelTest, OneStepMultipliesAllThreeAxesAndEveryStateIsLogged) {
    const ScaleCase& c = GetParam();
    engine::log::Capture log;
    play.twoFingers(c.stepFrom, c.stepTo, 1);

    // Growing gives 0.05 * 200 / 100 = 0.1, shrinking 2 * 100 / 200 = 1. Neither reaches the goal,
    // so the scale is not put back.
    expectUniformScale(c.startScale * c.stepTo / c.stepFrom);
    EXPECT_EQ(level->score, 0);
    EXPECT_TRUE(play.manager->isPlaying);
    EXPECT_TRUE(log.contains("Began"));
    EXPECT_TRUE(log.contains("Executing"));
    EXPECT_TRUE(log.contains("Ended"));
}

TEST_P(ScaleLevelTest, ReachingTheGoalScoresPlaysTip1AndRestoresTheStartScale) {
    const ScaleCase& c = GetParam();
    play.twoFingers(c.goalFrom, c.goalTo, 1);

    EXPECT_EQ(level->score, 1);
    EXPECT_TRUE(play.hasPlayed("tip1"));
    EXPECT_EQ(level->scoreText->text(), play.scoreLine(c.scoreKey, 1));
    expectUniformScale(c.startScale);
}

TEST_P(ScaleLevelTest, DisabledAndEnabledAgainItHasExactlyOneRegisteredGesture) {
    const ScaleCase& c = GetParam();
    auto& recognizers = play.engine.service<engine::input::GestureRecognizers>();
    ASSERT_EQ(recognizers.size(), 1u);

    // Switching the object off must take its gesture out of the shared recognizers, and switching
    // it on must add one, not a second beside a leftover. The same gesture is played in both
    // states.
    level->sceneObject().setActive(false);
    EXPECT_EQ(recognizers.size(), 0u);
    play.twoFingers(c.stepFrom, c.stepTo, 1);
    expectUniformScale(c.startScale);

    level->sceneObject().setActive(true);
    EXPECT_EQ(recognizers.size(), 1u);
    play.twoFingers(c.stepFrom, c.stepTo, 1);
    expectUniformScale(c.startScale * c.stepTo / c.stepFrom);
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique;
// the template names are both.
INSTANTIATE_TEST_SUITE_P(Levels, ScaleLevelTest, ::testing::Values(kSmall2Big, kBig2Small),
                         [](const auto& row) { return std::string(row.param.templateName); });

}  // namespace
