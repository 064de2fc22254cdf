/*
 * Feeds touch, mouse and scripted presses to a press component on one widget and counts the events
 * it raises. The fixture's listeners bump three counters, and each test sends input, lets frames
 * pass with steps() and compares the counts. Sending an input runs a frame of its own, so a press
 * is already one held frame old when steps() begins.
 */
#include "src/levels/button_press.h"

#include <gtest/gtest.h>

#include <ostream>

#include "unit/game/support/level_test_support.h"

using engine::input::InputEvent;
using engine::input::MouseButton;
using game::levels::ButtonPress;

namespace {

class ButtonPressTest : public level_test::PointerFixture {
protected:
    ButtonPressTest() {
        pad = widget("pad", 100, 100, 200, 200);
        press = pad->addComponent<ButtonPress>();
        press->m_voidEvent.AddListener([this] { ++held; });
        press->m_ExitEvent.AddListener([this] { ++exits; });
        press->OnDownEvent.AddListener([this] { ++downs; });
    }
    engine::core::Vec2 on() { return centreOf(*pad); }
    static constexpr engine::core::Vec2 kOff{600, 900};

    engine::core::SceneObject* pad = nullptr;
    ButtonPress* press = nullptr;
    int held = 0, exits = 0, downs = 0;
};

struct Hold {
    bool mouse;  // a released touch is sent an up and an exit, the mouse only an up
    int frames;
};

void PrintTo(const Hold& h, std::ostream* os) {
    *os << (h.mouse ? "mouse" : "touch") << " held " << h.frames;
}

class ButtonPressHold : public ButtonPressTest, public ::testing::WithParamInterface<Hold> {};

}  // namespace

TEST_P(ButtonPressHold, RaisesOncePerHeldFrameAndTheEndOnce) {
    const Hold h = GetParam();
    act(h.mouse ? InputEvent::mouseDown(MouseButton::Left, on()) : InputEvent::pointerDown(0, on()));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(press->IsPress());
    // The press itself ran one frame, so a hold of 6 needs 5 more and a hold of 1 needs none.
    steps(h.frames - 1);
    EXPECT_EQ(held, h.frames) << "the landing frame counts";
    EXPECT_EQ(exits, 0);

    act(h.mouse ? InputEvent::mouseUp(MouseButton::Left, on()) : InputEvent::pointerUp(0, on()));
    // A touch delivers both an up and an exit here, so a count of 1 shows that the second ending
    // raises nothing.
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(press->IsPress());
    steps(3);
    EXPECT_EQ(held, h.frames);
    EXPECT_EQ(downs, 1);
}

INSTANTIATE_TEST_SUITE_P(ButtonPress, ButtonPressHold,
                         ::testing::Values(Hold{false, 1}, Hold{false, 6}, Hold{true, 1}, Hold{true, 6}));

TEST_F(ButtonPressTest, DraggingOffEndsThePressAtTheExitAndComingBackDoesNotResumeIt) {
    down(on());
    steps(2);
    // One landing frame plus two steps.
    ASSERT_EQ(held, 3);

    moveTo(kOff);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(press->IsPress());
    steps(2);
    EXPECT_EQ(held, 3) << "the finger is still down, but off the widget";

    moveTo(on());
    steps(2);
    EXPECT_EQ(held, 3);
    EXPECT_EQ(downs, 1);
    up(on());
    EXPECT_EQ(exits, 1) << "the press had already ended";
}

TEST_F(ButtonPressTest, PressingFromCodeDrivesTheSameFrameEvent) {
    press->IsPress(true);
    steps(2);
    // No input frame is involved here, so the count is the two steps alone, not three.
    EXPECT_EQ(held, 2);
    press->IsPress(false);
    steps(2);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(exits, 0) << "only a release or an exit ends a press with the event";
}

TEST_F(ButtonPressTest, GoingInactiveEndsTheHoldForGood) {
    down(on());
    pad->setActive(false);
    // Checked before another frame runs: deactivating the widget raises the exit event within the
    // call itself.
    EXPECT_EQ(exits, 1);
    steps(2);
    up(on());  // the release reaches no inactive widget
    pad->setActive(true);
    steps(2);
    EXPECT_EQ(held, 1) << "no phantom hold after the widget comes back";
    EXPECT_EQ(exits, 1);
}
