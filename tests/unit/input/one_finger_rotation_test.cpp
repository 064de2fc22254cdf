/*
 * Checks that a finger or a left mouse drag around a centre becomes signed steps in degrees,
 * anticlockwise positive. The fixture gives the gesture its centre and a disc to land on and
 * registers it, while a journal records the state and value of each callback. Tests send positions
 * frame by frame, then compare the order of states and the sum of the Executing steps with the
 * turn that was drawn. A press alone reports nothing: Began comes with the first measurable turn.
 */
#include "engine/input/one_finger_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <ostream>

#include "engine/log/log.h"
#include "unit/input/gesture_fixture.h"
#include "unit/input/gesture_journal.h"

using engine::core::Vec2;
using engine::input::GestureState;
using engine::input::InputEvent;
using engine::input::MouseButton;
using engine::input::OneFingerRotation;
using input_test::GestureJournal;

namespace {

using States = std::vector<GestureState>;
constexpr Vec2 kCentre{200, 200};
constexpr float kRadius = 100;

// A point on the circle around the centre; `degrees` counts anticlockwise as seen on screen, so the
// top of the circle (smaller y) is +90.
Vec2 onCircle(double degrees) {
    // For 90 degrees the sine is 1, which gives {200, 100}. The sine is subtracted because y grows
    // downwards on screen.
    const double r = degrees * std::numbers::pi / 180.0;
    return {kCentre.x + kRadius * static_cast<float>(std::cos(r)),
            kCentre.y - kRadius * static_cast<float>(std::sin(r))};
}

class GestureRotationTest : public input_test::GestureFixture {
protected:
    std::shared_ptr<OneFingerRotation> rotation = std::make_shared<OneFingerRotation>();
    GestureJournal journal;

    // The disc reaches one unit past kRadius because onCircle puts fingers exactly on the rim,
    // where rounding could leave one just outside and the landing would be refused.
    void SetUp() override {
        rotation->setCentre([] { return kCentre; });
        // The "object" is the disc of the clock face.
        rotation->restrictTo([](Vec2 p) { return (p - kCentre).length() <= kRadius + 1; });
        journal.watch<OneFingerRotation>(*rotation,
                                         [](const OneFingerRotation& g) { return g.rotationDelta(); });
        recognizers.add(rotation);
    }

    // Lands at `fromDegrees`, turns by `byDegrees` in `steps` equal moves, lifts.
    void circle(double fromDegrees, double byDegrees, int steps, int finger = 0) {
        // circle(30, 90, 4) lands at 30 and moves to 52.5, 75, 97.5 and 120, one frame each. The
        // lift repeats the last position, so it adds no step of its own.
        send(InputEvent::pointerDown(finger, onCircle(fromDegrees)));
        for (int i = 1; i <= steps; ++i)
            send(InputEvent::pointerMove(finger, onCircle(fromDegrees + byDegrees * i / steps)));
        send(InputEvent::pointerUp(finger, onCircle(fromDegrees + byDegrees)));
    }
    float totalTurn() const {
        auto values = journal.executingValues();
        return std::accumulate(values.begin(), values.end(), 0.0f);
    }
};

TEST_F(GestureRotationTest, SingleQuarterStepFromRightToTopIsPlusNinety) {
    send(InputEvent::pointerDown(0, {300, 200}));
    send(InputEvent::pointerMove(0, {200, 100}));
    ASSERT_EQ(journal.executingValues().size(), 1u);
    EXPECT_NEAR(journal.executingValues()[0], 90.0f, 1e-4);
}

// One turn and the number of moves it is split into. GoogleTest finds PrintTo through the argument
// type and uses it to show the case in its messages.
struct QuarterCase {
    double byDegrees;
    int steps;
    friend void PrintTo(const QuarterCase& c, std::ostream* os) {
        *os << c.byDegrees << " degrees in " << c.steps;
    }
};

class GestureRotationQuarter : public GestureRotationTest,
                               public ::testing::WithParamInterface<QuarterCase> {};

TEST_P(GestureRotationQuarter, StepsSumToTheTurnAndStatesRunBeganToEnded) {
    const auto [by, steps] = GetParam();
    circle(30, by, steps);
    EXPECT_NEAR(totalTurn(), by, 1e-3);
    States expected{GestureState::Began};
    // One Executing for each move; the first move also brings Began.
    expected.insert(expected.end(), static_cast<size_t>(steps), GestureState::Executing);
    expected.push_back(GestureState::Ended);
    EXPECT_EQ(journal.states(), expected);
    for (const auto& u : journal.updates) {
        if (u.state != GestureState::Executing) {
            // Began and Ended must carry no turn, or a listener that adds up the value of every
            // callback would get more than the finger's real turn.
            EXPECT_EQ(u.value, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, GestureRotationQuarter,
                         ::testing::Values(QuarterCase{90, 1}, QuarterCase{90, 4}, QuarterCase{90, 30},
                                           QuarterCase{-90, 1}, QuarterCase{-90, 4}, QuarterCase{-90, 30}));

TEST_F(GestureRotationTest, StepsAcrossTheSeamAtTheLeftStayShort) {
    // Left of the centre the screen angle flips between +180 and -180.
    for (double by : {40.0, -40.0}) {
        journal.updates.clear();
        // Turning by 40 starts at 160 and goes in steps of 5. From 180 to 185 the screen angle
        // jumps to -175, a raw difference of -355 that must be reported as 5. The other direction
        // starts at -160 and mirrors this.
        circle(160 * (by > 0 ? 1 : -1), by, 8);
        for (float d : journal.executingValues()) EXPECT_NEAR(d, by / 8, 1e-3);
        EXPECT_NEAR(totalTurn(), by, 1e-3);
    }
}

TEST_F(GestureRotationTest, TwelveClockwiseTurnsAddUpToMinus4320) {
    // 12 * 36 = 432 moves of -10 degrees each. The tolerance is wider than elsewhere because
    // rounding errors add up over that many float steps.
    circle(90, -4320, 12 * 36);
    EXPECT_NEAR(totalTurn(), -4320.0f, 0.05f);
}

TEST_F(GestureRotationTest, FingerThatLandedOffTheObjectNeverTurnsIt) {
    // 190 from the centre, while the disc ends at 101. The landing point alone decides, so later
    // moves onto the disc do not start the gesture.
    send(InputEvent::pointerDown(0, {390, 200}));   // outside the face
    send(InputEvent::pointerMove(0, onCircle(0)));  // moved onto it
    send(InputEvent::pointerMove(0, onCircle(45)));
    send(InputEvent::pointerUp(0, onCircle(45)));
    EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureRotationTest, LeftDragOfTheMouseTurnsLikeAFinger) {
    send(InputEvent::mouseDown(MouseButton::Left, onCircle(0)));
    send(InputEvent::mouseMove(onCircle(-30)));
    send(InputEvent::mouseMove(onCircle(-60)));
    send(InputEvent::mouseUp(MouseButton::Left, onCircle(-60)));
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing, GestureState::Executing,
                                        GestureState::Ended}));
    EXPECT_NEAR(totalTurn(), -60.0f, 1e-3);
}

TEST_F(GestureRotationTest, RightDragOfTheMouseDoesNothing) {
    send(InputEvent::mouseDown(MouseButton::Right, onCircle(0)));
    send(InputEvent::mouseMove(onCircle(-30)));
    EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureRotationTest, MoveOnTheLastFrameIsReportedBeforeTheEnd) {
    send(InputEvent::pointerDown(0, onCircle(0)));
    send(InputEvent::pointerMove(0, onCircle(10)));
    // The finger lifts 15 degrees past its last move. That rest is reported as an Executing step
    // in the same frame as Ended, giving 10 + 15 = 25; without it the turn would stop at 10.
    send(InputEvent::pointerUp(0, onCircle(25)));
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing, GestureState::Executing,
                                        GestureState::Ended}));
    EXPECT_NEAR(totalTurn(), 25.0f, 1e-3);
}

TEST_F(GestureRotationTest, MoveWithinTheLandingFrameCounts) {
    // Press and move reach the gesture in one frame, so it first sees the finger at 20 degrees.
    // The turn has to be measured from the press position, or these 20 degrees would be lost.
    input.queue(InputEvent::pointerDown(0, onCircle(0)));
    input.queue(InputEvent::pointerMove(0, onCircle(20)));
    engine.step();
    EXPECT_NEAR(totalTurn(), 20.0f, 1e-3);
}

TEST_F(GestureRotationTest, PressAndReleaseWithoutMovingReportsNothing) {
    send(InputEvent::pointerDown(0, onCircle(0)));
    engine.step();
    send(InputEvent::pointerUp(0, onCircle(0)));
    EXPECT_TRUE(journal.updates.empty());
    // A press that never turned leaves no trace, and the gesture is ready for the next one.
    EXPECT_EQ(rotation->state(), GestureState::Possible);
}

TEST_F(GestureRotationTest, OnlyTheFirstFingerOnTheObjectCounts) {
    send(InputEvent::pointerDown(0, onCircle(0)));
    // Also lands on the disc, so only the order of landing rules this finger out. Its 60 degrees
    // must not enter the sum.
    send(InputEvent::pointerDown(1, onCircle(180)));
    send(InputEvent::pointerMove(1, onCircle(120)));  // the second finger is ignored
    send(InputEvent::pointerMove(0, onCircle(30)));
    EXPECT_NEAR(totalTurn(), 30.0f, 1e-3);
}

TEST_F(GestureRotationTest, LostFingerFailsTheGestureAndANewPressStartsAgain) {
    send(InputEvent::pointerDown(0, onCircle(0)));
    send(InputEvent::pointerMove(0, onCircle(10)));
    send(InputEvent::pointerCancel(0));
    EXPECT_EQ(journal.states().back(), GestureState::Failed);

    journal.updates.clear();
    // Uses finger 2, to show that a failed gesture is not tied to the id it followed before.
    circle(0, 10, 1, 2);
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing, GestureState::Ended}));
}

TEST_F(GestureRotationTest, CentreIsAskedOnEveryUpdate) {
    Vec2 centre = kCentre;
    rotation->setCentre([&] { return centre; });
    send(InputEvent::pointerDown(0, {300, 200}));
    centre = {300, 300};                           // now the finger is straight above the centre
    // Both positions are measured from the new centre: the old one lies at 90 and this one at 180,
    // a step of 90. Keeping the angle from the old centre, which was 0, would give 180.
    send(InputEvent::pointerMove(0, {200, 300}));  // straight left of it: a quarter anticlockwise
    EXPECT_NEAR(totalTurn(), 90.0f, 1e-3);
}

TEST_F(GestureRotationTest, FingerThroughTheCentreIsMeasuredOnceItLeaves) {
    send(InputEvent::pointerDown(0, onCircle(0)));
    // A finger exactly on the centre has no direction. That frame is passed over and the last
    // angle, 0, is kept, so the next move to 90 gives the full quarter.
    send(InputEvent::pointerMove(0, kCentre));
    EXPECT_TRUE(journal.updates.empty());
    send(InputEvent::pointerMove(0, onCircle(90)));
    EXPECT_NEAR(totalTurn(), 90.0f, 1e-3);
}

TEST_F(GestureRotationTest, WithoutACentreItLogsOnceAndNeverBegins) {
    engine::log::Capture log;
    // An empty function takes the centre away. Two full gestures follow, so a message for each
    // press or each frame would push the error count above one.
    rotation->setCentre({});
    circle(0, 90, 3);
    circle(0, 90, 3);
    EXPECT_TRUE(journal.updates.empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
