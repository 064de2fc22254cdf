#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

using engine::core::Engine;
using engine::core::Vec2;
using engine::input::InputEvent;
using engine::input::InputState;
using engine::input::kMousePointer;
using engine::input::MouseButton;
using engine::input::PointerPhase;

namespace {

class InputStateTest : public ::testing::Test {
protected:
    Engine engine;
    InputState& input = engine.service<InputState>();

    std::optional<PointerPhase> phaseOf(int id) const {
        const auto* p = input.pointer(id);
        return p ? std::optional(p->phase) : std::nullopt;
    }
};

TEST_F(InputStateTest, KeyEdgesLastExactlyOneFrame) {
    input.queue(InputEvent::keyDown("Space"));
    engine.step();
    EXPECT_TRUE(input.keyPressed("Space"));
    EXPECT_TRUE(input.keyDown("Space"));
    EXPECT_FALSE(input.keyReleased("Space"));

    engine.step();
    EXPECT_FALSE(input.keyPressed("Space"));
    EXPECT_TRUE(input.keyDown("Space"));

    input.queue(InputEvent::keyUp("Space"));
    engine.step();
    EXPECT_TRUE(input.keyReleased("Space"));
    EXPECT_FALSE(input.keyDown("Space"));

    engine.step();
    EXPECT_FALSE(input.keyReleased("Space"));
    EXPECT_FALSE(input.keyDown("A"));
}

TEST_F(InputStateTest, KeyTappedWithinOneFrameShowsPressThenRelease) {
    input.queue(InputEvent::keyDown("Escape"));
    input.queue(InputEvent::keyUp("Escape"));
    input.queue(InputEvent::keyDown("A"));  // after the held-over release: waits with it
    engine.step();
    EXPECT_TRUE(input.keyPressed("Escape"));
    EXPECT_FALSE(input.keyReleased("Escape"));
    EXPECT_FALSE(input.keyDown("A"));
    engine.step();
    EXPECT_TRUE(input.keyReleased("Escape"));
    EXPECT_FALSE(input.keyDown("Escape"));
    EXPECT_TRUE(input.keyPressed("A"));
}

TEST_F(InputStateTest, RepeatedKeyDownIsNoNewPress) {
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    EXPECT_FALSE(input.keyPressed("A"));
    EXPECT_TRUE(input.keyDown("A"));
}

TEST_F(InputStateTest, InputQueuedDuringAFrameIsAppliedAtTheNextFrameStart) {
    struct Tapper : engine::core::Component {
        InputState* input = nullptr;
        std::vector<bool> seenDown;
        int frame = 0;
        void everyFrame() override {
            seenDown.push_back(input->pointer(0) != nullptr);
            if (frame++ == 0) input->queue(InputEvent::pointerDown(0, {5, 5}));
        }
    };
    auto* tapper = engine.activeScene().createObject("tapper")->addComponent<Tapper>();
    tapper->input = &input;
    std::vector<bool> seenInInputPhase;
    engine.addPhaseHook(engine::core::FramePhase::Input,
                        [&] { seenInInputPhase.push_back(input.pointer(0) != nullptr); });

    engine.step();  // queues during its updates
    EXPECT_EQ(input.pointer(0), nullptr);
    engine.step();
    ASSERT_NE(input.pointer(0), nullptr);
    EXPECT_EQ(tapper->seenDown, (std::vector<bool>{false, true}));
    EXPECT_EQ(seenInInputPhase, (std::vector<bool>{false, true}));
}

TEST_F(InputStateTest, PointerGoesThroughItsPhasesFrameByFrame) {
    input.queue(InputEvent::pointerDown(0, {10, 20}));
    engine.step();
    ASSERT_EQ(phaseOf(0), PointerPhase::Began);
    EXPECT_EQ(input.pointer(0)->pressPosition, (Vec2{10, 20}));

    input.queue(InputEvent::pointerMove(0, {15, 25}));
    engine.step();
    EXPECT_EQ(phaseOf(0), PointerPhase::Moved);
    EXPECT_EQ(input.pointer(0)->position, (Vec2{15, 25}));
    EXPECT_EQ(input.pointer(0)->pressPosition, (Vec2{10, 20}));

    input.queue(InputEvent::pointerMove(0, {15, 25}));  // same spot: no motion
    engine.step();
    EXPECT_EQ(phaseOf(0), PointerPhase::Stationary);

    input.queue(InputEvent::pointerUp(0, {30, 40}));
    engine.step();
    EXPECT_EQ(phaseOf(0), PointerPhase::Ended);
    EXPECT_EQ(input.pointer(0)->position, (Vec2{30, 40}));

    engine.step();
    EXPECT_EQ(phaseOf(0), std::nullopt);
}

TEST_F(InputStateTest, TapWithinOneFrameIsSeenAsPressThenRelease) {
    input.queue(InputEvent::pointerDown(3, {1, 1}));
    input.queue(InputEvent::pointerMove(3, {2, 2}));
    input.queue(InputEvent::pointerUp(3, {4, 4}));
    engine.step();
    EXPECT_EQ(phaseOf(3), PointerPhase::Began);
    EXPECT_EQ(input.pointer(3)->position, (Vec2{2, 2}));
    engine.step();
    EXPECT_EQ(phaseOf(3), PointerPhase::Ended);
    EXPECT_EQ(input.pointer(3)->position, (Vec2{4, 4}));
    engine.step();
    EXPECT_EQ(phaseOf(3), std::nullopt);
}

TEST_F(InputStateTest, FingerLandingAgainInTheFrameItLiftedWaitsForTheNextFrame) {
    input.queue(InputEvent::pointerDown(0, {1, 1}));
    engine.step();
    input.queue(InputEvent::pointerUp(0, {1, 1}));
    input.queue(InputEvent::pointerDown(0, {9, 9}));
    engine.step();
    EXPECT_EQ(phaseOf(0), PointerPhase::Ended);
    engine.step();
    ASSERT_EQ(phaseOf(0), PointerPhase::Began);
    EXPECT_EQ(input.pointer(0)->pressPosition, (Vec2{9, 9}));
}

TEST_F(InputStateTest, CancelledPointerIsListedForOneFrame) {
    input.queue(InputEvent::pointerDown(1, {1, 1}));
    engine.step();
    input.queue(InputEvent::pointerCancel(1));
    engine.step();
    EXPECT_EQ(phaseOf(1), PointerPhase::Cancelled);
    EXPECT_EQ(input.pointer(1)->position, (Vec2{1, 1}));
    engine.step();
    EXPECT_EQ(phaseOf(1), std::nullopt);
}

TEST_F(InputStateTest, PointersAreListedInTheOrderTheyLanded) {
    input.queue(InputEvent::pointerDown(4, {1, 1}));
    input.queue(InputEvent::pointerDown(0, {2, 2}));
    engine.step();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[0].id, 4);
    EXPECT_EQ(input.pointers()[1].id, 0);
}

TEST_F(InputStateTest, MouseIsAPointerOnlyWhileItsLeftButtonIsDown) {
    input.queue(InputEvent::mouseMove({50, 60}));
    input.queue(InputEvent::mouseDown(MouseButton::Right, {50, 60}));
    engine.step();
    EXPECT_EQ(input.mousePosition(), (Vec2{50, 60}));
    EXPECT_TRUE(input.mouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.pointers().empty());

    input.queue(InputEvent::mouseDown(MouseButton::Left, {51, 61}));
    engine.step();
    ASSERT_EQ(phaseOf(kMousePointer), PointerPhase::Began);
    EXPECT_TRUE(input.pointer(kMousePointer)->isMouse());

    input.queue(InputEvent::mouseMove({70, 80}));
    engine.step();
    EXPECT_EQ(phaseOf(kMousePointer), PointerPhase::Moved);
    EXPECT_EQ(input.pointer(kMousePointer)->position, (Vec2{70, 80}));
    EXPECT_EQ(input.mousePosition(), (Vec2{70, 80}));

    input.queue(InputEvent::mouseUp(MouseButton::Left, {72, 82}));
    input.queue(InputEvent::mouseUp(MouseButton::Right, {72, 82}));
    engine.step();
    EXPECT_EQ(phaseOf(kMousePointer), PointerPhase::Ended);
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Right));
    engine.step();
    EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputStateTest, WheelNotchesAddUpWithinAFrameAndResetAfter) {
    input.queue(InputEvent::wheel(1));
    input.queue(InputEvent::wheel(1.5f));
    engine.step();
    EXPECT_FLOAT_EQ(input.wheelDelta(), 2.5f);
    engine.step();
    EXPECT_EQ(input.wheelDelta(), 0.0f);
}

TEST_F(InputStateTest, QuitAsksTheEngineToStop) {
    input.queue(InputEvent::quit());
    EXPECT_FALSE(engine.quitRequested());
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(InputStateTest, SourceAddedLaterStillFeedsTheSameFrame) {
    std::vector<bool> seenByEarlierEventsHook;
    engine.addPhaseHook(engine::core::FramePhase::Events,
                        [&] { seenByEarlierEventsHook.push_back(input.keyDown("B")); });
    int polls = 0;
    int source = input.addSource([&] {
        if (polls++ == 0) input.queue(InputEvent::keyDown("B"));
    });
    engine.step();
    EXPECT_TRUE(input.keyPressed("B"));
    EXPECT_EQ(seenByEarlierEventsHook, (std::vector<bool>{true}));

    input.removeSource(source);
    engine.step();
    EXPECT_EQ(polls, 1);
}

TEST_F(InputStateTest, TouchWithTheMouseIdIsRejectedWithAnError) {
    engine::log::Capture log;
    input.queue(InputEvent::pointerDown(kMousePointer, {1, 1}));
    engine.step();
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
