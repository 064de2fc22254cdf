/*
 * Sends touch, mouse and wheel input to a TwoFingerScale and checks the states and multipliers it
 * reports. A journal watches the recognizer and notes scaleMultiplier() with each update, so a
 * test reads states, executing values and their product after sending a batch of events. Each
 * multiplier is relative to the update before it, which is why the tests multiply them to get the
 * whole change. Splitting events over several sends matters, as fingers that go down in one batch
 * set the distance that later batches are measured against.
 */
#include "engine/input/two_finger_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "unit/input/gesture_fixture.h"
#include "unit/input/gesture_journal.h"

using engine::core::Vec2;
using engine::input::GestureState;
using engine::input::InputEvent;
using engine::input::MouseButton;
using engine::input::TwoFingerScale;
using input_test::GestureJournal;

namespace {

using States = std::vector<GestureState>;

class GestureScaleTest : public input_test::GestureFixture {
protected:
    std::shared_ptr<TwoFingerScale> scale = std::make_shared<TwoFingerScale>();
    GestureJournal journal;

    void SetUp() override {
        // The journal is attached before the recognizer is added, so it sees updates from the
        // first event on.
        journal.watch<TwoFingerScale>(*scale, [](const TwoFingerScale& g) { return g.scaleMultiplier(); });
        recognizers.add(scale);
    }

    // Fingers 0 and 1 on a horizontal line through (300, 300), `distance` apart.
    static Vec2 left(float distance) { return {300 - distance / 2, 300}; }
    // With a distance of 100 the fingers stand at x 250 and 350. Moving only one of them changes
    // the gap by half the difference: left(100) with right(150) are 125 apart, not 150.
    static Vec2 right(float distance) { return {300 + distance / 2, 300}; }

    // Starts at 1, so a journal with no executing values gives "no change". The sum is kept in
    // double to hold down rounding error over many steps.
    double product() const {
        double p = 1;
        for (float m : journal.executingValues()) p *= m;
        return p;
    }
};

struct SpreadCase {
    float from, to;
    int steps;
    // GoogleTest finds this by argument type and uses it to show the parameters of a failing case.
    friend void PrintTo(const SpreadCase& c, std::ostream* os) {
        *os << c.from << " to " << c.to << " in " << c.steps;
    }
};

class GestureScaleSpread : public GestureScaleTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(GestureScaleSpread, RatiosMultiplyToTheChangeOfDistance) {
    const auto [from, to, steps] = GetParam();
    send({InputEvent::pointerDown(0, left(from)), InputEvent::pointerDown(1, right(from))});
    for (int i = 1; i <= steps; ++i) {
        // Distances are evenly spaced but their ratios are not: from 100 to 200 in 10 steps the
        // first ratio is 110/100 = 1.1 and the last 200/190, about 1.05, yet together they give 2.
        const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        send({InputEvent::pointerMove(0, left(d)), InputEvent::pointerMove(1, right(d))});
    }
    EXPECT_NEAR(product(), to / from, 1e-5);
    ASSERT_EQ(journal.executingValues().size(), static_cast<size_t>(steps));
    // Every single step must point the same way as the whole change: above 1 when spreading, below
    // 1 when closing.
    for (float m : journal.executingValues()) EXPECT_EQ(m > 1, to > from);
    EXPECT_EQ(journal.states().front(), GestureState::Began);
    EXPECT_FALSE(journal.ended());

    // The finger lifts where it already was, so no movement is left to report and the ending
    // update carries a neutral 1.
    send({InputEvent::pointerUp(1, right(to))});
    EXPECT_TRUE(journal.ended());
    EXPECT_EQ(journal.updates.back().value, 1.0f);
}

// The same doubling in 1, 10 and 60 steps must give the same product. The last case ends with a
// steep step, from 25.6 to 10.
INSTANTIATE_TEST_SUITE_P(Distances, GestureScaleSpread,
                         ::testing::Values(SpreadCase{100, 200, 1}, SpreadCase{100, 200, 10},
                                           SpreadCase{100, 200, 60}, SpreadCase{200, 100, 10},
                                           SpreadCase{400, 10, 25}));

TEST_F(GestureScaleTest, SecondFingerThatDoesNotMoveBeginsNothing) {
    send({InputEvent::pointerDown(0, left(100))});
    send({InputEvent::pointerDown(1, right(100))});
    engine.step();
    // A move event with no displacement leaves the distance at 100 and so must not begin the
    // gesture; the lift after it then has nothing to end.
    send({InputEvent::pointerMove(0, left(100) + Vec2{0, 0})});
    EXPECT_TRUE(journal.updates.empty());
    send({InputEvent::pointerUp(0, left(100))});
    EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureScaleTest, OneFingerMovingAloneScalesToo) {
    send({InputEvent::pointerDown(0, {100, 100}), InputEvent::pointerDown(1, {200, 100})});
    send({InputEvent::pointerMove(1, {400, 100})});
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing}));
    // The gap grows from 100 to 300 while finger 0 stays put. Began and Executing both come from
    // this one move.
    EXPECT_NEAR(product(), 3.0, 1e-6);
}

TEST_F(GestureScaleTest, AfterALiftTheRemainingAndANewFingerStartAFreshGesture) {
    send({InputEvent::pointerDown(0, left(100)), InputEvent::pointerDown(1, right(100))});
    send({InputEvent::pointerMove(1, right(150))});
    send({InputEvent::pointerUp(0, left(100))});
    ASSERT_TRUE(journal.ended());

    // Cleared so that the states and the product below belong to the second gesture alone.
    journal.updates.clear();
    send({InputEvent::pointerMove(1, {500, 300})});  // alone: nothing
    EXPECT_TRUE(journal.updates.empty());
    send({InputEvent::pointerDown(2, {300, 300})});  // 200 from finger 1
    send({InputEvent::pointerMove(2, {100, 300})});  // 400 from finger 1
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing}));
    // 400 / 200 = 2. A distance kept from the first gesture, which ended at 125, would give 3.2.
    EXPECT_NEAR(product(), 2.0, 1e-6);
}

TEST_F(GestureScaleTest, MoveInTheFrameAFingerLiftsIsReportedBeforeTheEnd) {
    send({InputEvent::pointerDown(0, left(100)), InputEvent::pointerDown(1, right(100))});
    engine.step();
    // The lift carries a new position, so it counts as a last move before it ends the gesture.
    send({InputEvent::pointerUp(1, right(300))});  // 0→1 distance now 200
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing, GestureState::Ended}));
    EXPECT_NEAR(product(), 2.0, 1e-6);
}

TEST_F(GestureScaleTest, LostFingerFailsTheGesture) {
    send({InputEvent::pointerDown(0, left(100)), InputEvent::pointerDown(1, right(100))});
    // Takes the gap from 100 to 110 so that a gesture is under way when finger 0 is cancelled.
    send({InputEvent::pointerMove(1, right(120))});
    send({InputEvent::pointerCancel(0)});
    EXPECT_EQ(journal.states().back(), GestureState::Failed);
}

TEST_F(GestureScaleTest, MouseAndOneFingerAreNoPair) {
    send({InputEvent::mouseDown(MouseButton::Left, {100, 100}), InputEvent::pointerDown(0, {200, 100})});
    // If the mouse counted as a finger, this would double the gap from 100 to 200 and show up as
    // an update.
    send({InputEvent::mouseMove({0, 100})});
    EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureScaleTest, FingersOnTheSameSpotWaitUntilTheyPartBeforeMeasuring) {
    send({InputEvent::pointerDown(0, {100, 100}), InputEvent::pointerDown(1, {100, 100})});
    // A starting distance of 0 can't be divided by. This move only sets the distance to 50; the
    // next one, to 100, gives 100 / 50 = 2.
    send({InputEvent::pointerMove(1, {150, 100})});
    EXPECT_TRUE(journal.updates.empty());
    send({InputEvent::pointerMove(1, {200, 100})});
    EXPECT_NEAR(product(), 2.0, 1e-6);
}

TEST_F(GestureScaleTest, EachWheelNotchIsOneUpdateAndABurstEndsAfterQuietFrames) {
    send({InputEvent::wheel(1)});
    send({InputEvent::wheel(1)});
    send({InputEvent::wheel(-1)});
    send({InputEvent::wheel(2)});
    EXPECT_EQ(journal.states().front(), GestureState::Began);
    // Each notch is a factor of 1.1, so two notches in one event give 1.21 and a notch back gives
    // 1 / 1.1.
    const std::vector<float> expected{1.1f, 1.1f, 1 / 1.1f, 1.1f * 1.1f};
    ASSERT_EQ(journal.executingValues().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(journal.executingValues()[i], expected[i], 1e-5);

    // Starting at 1 runs one quiet frame fewer than the limit; the single step after the loop
    // reaches it.
    for (int quiet = 1; quiet < TwoFingerScale::kWheelQuietFramesToEnd; ++quiet) engine.step();
    EXPECT_FALSE(journal.ended());
    engine.step();
    EXPECT_TRUE(journal.ended());

    journal.updates.clear();
    send({InputEvent::wheel(-1)});
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing}));
}

TEST_F(GestureScaleTest, NotchAfterAShortPauseContinuesTheSameBurst) {
    send({InputEvent::wheel(1)});
    for (int quiet = 1; quiet < TwoFingerScale::kWheelQuietFramesToEnd; ++quiet) engine.step();
    // One frame short of the limit the burst is still open, so this notch adds an Executing
    // without a new Began.
    send({InputEvent::wheel(1)});
    EXPECT_EQ(journal.states(),
              (States{GestureState::Began, GestureState::Executing, GestureState::Executing}));
}

TEST_F(GestureScaleTest, FingersAreIgnoredDuringAWheelBurst) {
    send({InputEvent::wheel(1)});
    send({InputEvent::pointerDown(0, left(100)), InputEvent::pointerDown(1, right(100))});
    // The gap doubles from 100 to 200 here, which would add a second executing value if the
    // fingers were heard.
    send({InputEvent::pointerMove(1, right(300))});
    EXPECT_EQ(journal.executingValues().size(), 1u);
}

}  // namespace
