/*
 * Checks how queued events become the state that is read during a frame: keys, text, pointers,
 * mouse buttons and the wheel. Nothing queued counts until engine.step() applies it, so tests
 * queue, step and then query. Presses, releases, text and wheel motion last one frame, while a
 * held key or finger stays. When a pointer presses and lifts within one frame, the Input phase
 * runs several times so that no change is lost, and the second fixture records what each run sees.
 */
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
    // Must stay below `engine`: members are initialised in declaration order, and this reference
    // comes out of it.
    InputState& input = engine.service<InputState>();

    // A pointer that is not listed gives nullopt, so tests can compare "gone" like any other phase
    // without touching a null pointer.
    std::optional<PointerPhase> phaseOf(int id) const {
        const auto* p = input.pointer(id);
        return p ? std::optional(p->phase) : std::nullopt;
    }
};

// Four frames of one key: pressed and down, then only down, then released and no longer down, then
// nothing.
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

// Edges and the held state are kept apart. Escape ends the frame up, yet both of its edges are
// reported; A gets its press from the same batch.
TEST_F(InputStateTest, KeyTappedWithinOneFrameIsPressedAndReleasedInThatFrame) {
    input.queue(InputEvent::keyDown("Escape"));
    input.queue(InputEvent::keyUp("Escape"));
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    EXPECT_TRUE(input.keyPressed("Escape"));
    EXPECT_TRUE(input.keyReleased("Escape"));
    EXPECT_FALSE(input.keyDown("Escape"));
    EXPECT_TRUE(input.keyPressed("A"));
    engine.step();
    EXPECT_FALSE(input.keyPressed("Escape"));
    EXPECT_FALSE(input.keyReleased("Escape"));
}

// A press needs a change from up to down, so a second keyDown without a keyUp in between leaves
// the key down and raises no edge.
TEST_F(InputStateTest, RepeatedKeyDownIsNoNewPress) {
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    EXPECT_FALSE(input.keyPressed("A"));
    EXPECT_TRUE(input.keyDown("A"));
}

TEST_F(InputStateTest, AHolderCountsEveryStrokeOfAKeyInAFrameRepeatsIncluded) {
    const int field = input.holdKeyboard();
    const int under = input.holdKeyboard();
    // `under` was the later hold, so ending it hands the keyboard back to `field`, and the strokes
    // below go there.
    input.releaseKeyboard(under);
    // Three taps faster than a frame, then the key held and repeated twice.
    for (int i = 0; i < 3; ++i) {
        input.queue(InputEvent::keyDown("Backspace"));
        input.queue(InputEvent::keyUp("Backspace"));
    }
    input.queue(InputEvent::keyDown("Backspace"));
    input.queue(InputEvent::keyRepeat("Backspace"));
    input.queue(InputEvent::keyRepeat("Backspace"));
    input.queue(InputEvent::keyDown("A"));
    engine.step();
    // Three taps, one more keyDown and two repeats: 3 + 1 + 2 = 6. A reader that used only
    // keyPressed would delete one character instead of six.
    EXPECT_EQ(input.keyStrokes(field, "Backspace"), 6);
    EXPECT_EQ(input.keyStrokes(field, "A"), 1);
    EXPECT_EQ(input.keyStrokes(under, "Backspace"), 0) << "only the latest holder reads the keyboard";

    input.queue(InputEvent::keyRepeat("Backspace"));
    engine.step();
    EXPECT_EQ(input.keyStrokes(field, "Backspace"), 1);
    EXPECT_FALSE(input.keyPressed(field, "Backspace")) << "a repeat is no new press";
    engine.step();
    EXPECT_EQ(input.keyStrokes(field, "Backspace"), 0) << "strokes last their frame";

    // A repeat of a key never seen going down (held while the window took the focus) is no press.
    input.queue(InputEvent::keyRepeat("Return"));
    engine.step();
    EXPECT_FALSE(input.keyPressed(field, "Return"));
}

// Holds stack. While one is active, the queries without a holder id answer as if nothing was
// typed, and so do those of the holders below the latest.
TEST_F(InputStateTest, AHeldKeyboardGivesKeysAndTextToTheLatestHolderAlone) {
    const int dialog = input.holdKeyboard();
    const int overDialog = input.holdKeyboard();
    input.queue(InputEvent::keyDown("S"));
    input.queue(InputEvent::textInput("s"));
    engine.step();
    EXPECT_FALSE(input.keyPressed("S"));
    EXPECT_FALSE(input.keyDown("S"));
    EXPECT_EQ(input.textEntered(), "");
    EXPECT_FALSE(input.keyPressed(dialog, "S")) << "only the latest holder reads the keyboard";
    EXPECT_TRUE(input.keyPressed(overDialog, "S"));
    EXPECT_EQ(input.textEntered(overDialog), "s");

    input.releaseKeyboard(overDialog);
    input.releaseKeyboard(overDialog);  // a second release does nothing
    input.queue(InputEvent::keyUp("S"));
    input.queue(InputEvent::keyDown("Return"));
    engine.step();
    // With the upper hold gone, `dialog` is the latest holder and reads the keys of this new
    // frame.
    EXPECT_TRUE(input.keyPressed(dialog, "Return"));
    EXPECT_FALSE(input.keyPressed(overDialog, "Return"));
    // S did go up in this frame, but `dialog` still holds the keyboard, so the query without an id
    // stays false.
    EXPECT_FALSE(input.keyReleased("S"));
}

TEST_F(InputStateTest, TheKeyThatEndsAHoldReachesNobodyElseInThatFrame) {
    const int dialog = input.holdKeyboard();
    input.queue(InputEvent::keyDown("Escape"));
    engine.step();
    ASSERT_TRUE(input.keyPressed(dialog, "Escape"));
    input.releaseKeyboard(dialog);  // the dialog closes on it
    // The hold ended in the middle of the frame, after Escape was applied. The keys of that frame
    // stay withheld until the next step, otherwise the same Escape would also act on whatever lies
    // beneath the dialog.
    EXPECT_FALSE(input.keyPressed("Escape"));

    engine.step();
    // Escape was never released, so it shows as down, but its press edge has passed.
    EXPECT_TRUE(input.keyDown("Escape")) << "the next frame's keyboard is free again";
    input.queue(InputEvent::keyDown("S"));
    engine.step();
    EXPECT_TRUE(input.keyPressed("S"));
    // The id of a hold that has ended reads nothing, even when the key is pressed for everyone
    // else.
    EXPECT_FALSE(input.keyPressed(dialog, "S"));
}

TEST_F(InputStateTest, InputQueuedDuringAFrameIsAppliedAtTheNextFrameStart) {
    struct Tapper : engine::core::Component {
        InputState* input = nullptr;
        std::vector<bool> seenDown;
        int frame = 0;
        void everyFrame() override {
            seenDown.push_back(input->pointer(0) != nullptr);
            // Queued from inside an update, when this frame's events have already been applied.
            // The counter limits it to the first frame, so exactly one press is sent.
            if (frame++ == 0) input->queue(InputEvent::pointerDown(0, {5, 5}));
        }
    };
    auto* tapper = engine.activeScene().createObject("tapper")->addComponent<Tapper>();
    tapper->input = &input;
    std::vector<bool> seenInInputPhase;
    // Watches the same pointer from the Input phase, to show that this phase and the updates agree
    // on the frame in which the press appears.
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
    // The press position stays where the finger landed while the position follows it, so a reader
    // can measure the whole drag from it.
    EXPECT_EQ(input.pointer(0)->pressPosition, (Vec2{10, 20}));

    input.queue(InputEvent::pointerMove(0, {15, 25}));  // same spot: no motion
    engine.step();
    EXPECT_EQ(phaseOf(0), PointerPhase::Stationary);

    input.queue(InputEvent::pointerUp(0, {30, 40}));
    engine.step();
    // A lifted pointer stays listed for one more frame, with the position of the lift, so that
    // readers can see the end before it disappears.
    EXPECT_EQ(phaseOf(0), PointerPhase::Ended);
    EXPECT_EQ(input.pointer(0)->position, (Vec2{30, 40}));

    engine.step();
    EXPECT_EQ(phaseOf(0), std::nullopt);
}

// What each run of the Input phase sees of one pointer: its phase and position, or none.
struct PassView {
    // Empty when the pointer is not listed in that pass, so a default PassView stands for "no
    // pointer".
    std::optional<PointerPhase> phase;
    Vec2 position;
    friend bool operator==(const PassView&, const PassView&) = default;
};

class InputPassesTest : public InputStateTest {
protected:
    InputPassesTest() {
        // Called once for each run of the Input phase, and appends to the newest list. That list
        // must exist, so tests here advance with step() below and not with engine.step().
        // `watched` is read at each call, which lets a test change it after construction.
        engine.addPhaseHook(engine::core::FramePhase::Input, [this] {
            const auto* p = input.pointer(watched);
            passes.back().push_back(p ? PassView{p->phase, p->position} : PassView{});
        });
    }
    // The passes of the next frame.
    std::vector<PassView> step() {
        // Opens the list for this frame before the engine runs and the hook fills it.
        passes.emplace_back();
        engine.step();
        return passes.back();
    }

    engine::input::PointerId watched = 3;
    std::vector<std::vector<PassView>> passes;
};

TEST_F(InputPassesTest, TapWithinOneFrameIsAPressThenAReleaseInThatFrame) {
    input.queue(InputEvent::pointerDown(3, {1, 1}));
    input.queue(InputEvent::pointerMove(3, {2, 2}));
    input.queue(InputEvent::pointerUp(3, {4, 4}));
    // The move joins the press, so Began is seen at {2, 2} and not at {1, 1}. The release needs a
    // pass of its own, because a pointer has one phase at a time.
    EXPECT_EQ(step(), (std::vector<PassView>{{PointerPhase::Began, {2, 2}}, {PointerPhase::Ended, {4, 4}}}));
    // Counts over the whole frame, although the last pass already shows the pointer as Ended.
    EXPECT_EQ(input.pressesThisFrame(), 1);
    // A frame without events still runs the Input phase once, here with no pointer listed.
    EXPECT_EQ(step(), (std::vector<PassView>{{}}));
    EXPECT_EQ(input.pressesThisFrame(), 0);
}

TEST_F(InputPassesTest, TwoTapsOfOneFingerWithinOneFrameAreFourPassesInOrder) {
    watched = 0;
    input.queue(InputEvent::pointerDown(0, {1, 1}));
    input.queue(InputEvent::pointerUp(0, {1, 1}));
    input.queue(InputEvent::pointerDown(0, {9, 9}));
    input.queue(InputEvent::pointerUp(0, {8, 8}));
    // Each down and each up of the same finger opens a new pass: 2 taps make 4 passes, and no
    // press is merged with the lift before it.
    EXPECT_EQ(step(), (std::vector<PassView>{{PointerPhase::Began, {1, 1}},
                                             {PointerPhase::Ended, {1, 1}},
                                             {PointerPhase::Began, {9, 9}},
                                             {PointerPhase::Ended, {8, 8}}}));
    EXPECT_EQ(input.pressesThisFrame(), 2);
}

TEST_F(InputPassesTest, FingerLandingAgainInTheFrameItLiftedLandsInANewPass) {
    watched = 0;
    input.queue(InputEvent::pointerDown(0, {1, 1}));
    step();
    input.queue(InputEvent::pointerUp(0, {1, 1}));
    input.queue(InputEvent::pointerDown(0, {9, 9}));
    // The first press must end before the next one begins under the same id. The second pass
    // starts afresh, with {9, 9} as its press position.
    EXPECT_EQ(step(), (std::vector<PassView>{{PointerPhase::Ended, {1, 1}}, {PointerPhase::Began, {9, 9}}}));
    EXPECT_EQ(input.pointer(0)->pressPosition, (Vec2{9, 9}));
}

TEST_F(InputPassesTest, OtherPointersStayStillThroughTheExtraPasses) {
    input.queue(InputEvent::pointerDown(3, {5, 5}));
    step();
    input.queue(InputEvent::pointerMove(3, {6, 6}));
    input.queue(InputEvent::pointerDown(0, {1, 1}));
    input.queue(InputEvent::pointerUp(0, {1, 1}));
    // The tap of pointer 0 forces a second pass. Pointer 3 reports its move in the first and is
    // Stationary in the second, so code that acts on Moved does not handle one motion twice.
    EXPECT_EQ(step(),
              (std::vector<PassView>{{PointerPhase::Moved, {6, 6}}, {PointerPhase::Stationary, {6, 6}}}));
}

TEST_F(InputPassesTest, QuickMouseClicksEachCountInTheFrameTheyArrive) {
    watched = kMousePointer;
    for (int click = 0; click < 3; ++click) {
        input.queue(InputEvent::mouseDown(MouseButton::Left, {10, 10}));
        input.queue(InputEvent::mouseUp(MouseButton::Left, {10, 10}));
    }
    const std::vector<PassView> seen = step();
    // Three clicks of a press and a release give six passes, with presses at the even indexes. The
    // size is asserted first because the loop would pass on an empty list.
    ASSERT_EQ(seen.size(), 6u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].phase, i % 2 == 0 ? PointerPhase::Began : PointerPhase::Ended) << "pass " << i;
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Left));
    EXPECT_EQ(step(), (std::vector<PassView>{{}})) << "nothing is left over for the next frame";
}

TEST_F(InputStateTest, CancelledPointerIsListedForOneFrame) {
    input.queue(InputEvent::pointerDown(1, {1, 1}));
    engine.step();
    input.queue(InputEvent::pointerCancel(1));
    engine.step();
    EXPECT_EQ(phaseOf(1), PointerPhase::Cancelled);
    // The cancel event carries no position, so the last known one is kept.
    EXPECT_EQ(input.pointer(1)->position, (Vec2{1, 1}));
    engine.step();
    EXPECT_EQ(phaseOf(1), std::nullopt);
}

TEST_F(InputStateTest, PointersAreListedInTheOrderTheyLanded) {
    input.queue(InputEvent::pointerDown(4, {1, 1}));
    input.queue(InputEvent::pointerDown(0, {2, 2}));
    engine.step();
    ASSERT_EQ(input.pointers().size(), 2u);
    // Pointer 4 landed before pointer 0, so it comes first although its id is higher.
    EXPECT_EQ(input.pointers()[0].id, 4);
    EXPECT_EQ(input.pointers()[1].id, 0);
}

TEST_F(InputStateTest, MouseIsAPointerOnlyWhileItsLeftButtonIsDown) {
    input.queue(InputEvent::mouseMove({50, 60}));
    input.queue(InputEvent::mouseDown(MouseButton::Right, {50, 60}));
    engine.step();
    EXPECT_EQ(input.mousePosition(), (Vec2{50, 60}));
    EXPECT_TRUE(input.mouseButtonDown(MouseButton::Right));
    // The right button updates the button state and the mouse position but lists no pointer; the
    // left press below does.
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
    // The button already reads as up in the frame in which its pointer is still listed as Ended.
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.mouseButtonDown(MouseButton::Right));
    engine.step();
    EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputStateTest, WheelNotchesAddUpWithinAFrameAndResetAfter) {
    input.queue(InputEvent::wheel(1));
    input.queue(InputEvent::wheel(1.5f));
    engine.step();
    // Both events fall in one frame: 1 + 1.5 = 2.5.
    EXPECT_FLOAT_EQ(input.wheelDelta(), 2.5f);
    engine.step();
    EXPECT_EQ(input.wheelDelta(), 0.0f);
}

TEST_F(InputStateTest, QuitAsksTheEngineToStop) {
    input.queue(InputEvent::quit());
    // Queueing alone changes nothing; the request reaches the engine when the step applies the
    // event.
    EXPECT_FALSE(engine.quitRequested());
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(InputStateTest, SourceAddedLaterStillFeedsTheSameFrame) {
    std::vector<bool> seenByEarlierEventsHook;
    // Added before the source, yet it must see the key the source queues: sources are polled and
    // their events applied before such hooks run, whatever the order of registration.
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
    // Still one, so the removed source was not polled in the second frame.
    EXPECT_EQ(polls, 1);
}

TEST_F(InputStateTest, TouchWithTheMouseIdIsRejectedWithAnError) {
    // Has to exist before the step, so that it catches the error logged while the event is
    // applied.
    engine::log::Capture log;
    input.queue(InputEvent::pointerDown(kMousePointer, {1, 1}));
    engine.step();
    // kMousePointer is kept for the mouse, so the touch is dropped and does not appear as a mouse
    // drag.
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
