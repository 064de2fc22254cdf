/*
 * Drives gesture recognizers through their service and checks which of them still get updates
 * after being added twice, removed, dropped or destroyed. Each test shares a gesture with the
 * service, feeds events one frame at a time through the fixture, and reads the outcome from a
 * journal or a counter. The service must not keep a gesture alive: the owner's shared pointer
 * decides how long it stays registered.
 */
#include "engine/input/gesture_recognizers.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/input/one_finger_rotation.h"
#include "engine/input/two_finger_scale.h"
#include "unit/input/gesture_fixture.h"
#include "unit/input/gesture_journal.h"

using engine::core::Vec2;
using engine::input::GestureRecognizer;
using engine::input::GestureRecognizers;
using engine::input::GestureState;
using engine::input::InputEvent;
using engine::input::OneFingerRotation;
using engine::input::TwoFingerScale;
using input_test::GestureJournal;

namespace {

using States = std::vector<GestureState>;

std::shared_ptr<OneFingerRotation> makeRotation() {
    auto r = std::make_shared<OneFingerRotation>();
    // With the origin as centre, a finger going from {100, 0} to {0, -100} makes a quarter turn.
    r->setCentre([] { return Vec2{0, 0}; });
    return r;
}

using GestureRecognizersTest = input_test::GestureFixture;

TEST_F(GestureRecognizersTest, RegisteringTwiceKeepsOneRegistration) {
    auto rotation = makeRotation();
    GestureJournal journal;
    journal.watch<OneFingerRotation>(*rotation, [](const auto& g) { return g.rotationDelta(); });
    recognizers.add(rotation);
    recognizers.add(rotation);
    EXPECT_EQ(recognizers.size(), 1u);

    send(InputEvent::pointerDown(0, {100, 0}));
    send(InputEvent::pointerMove(0, {0, -100}));
    // Both states come from the single move, since a press without motion reports nothing.
    EXPECT_EQ(journal.states(), (States{GestureState::Began, GestureState::Executing}));
}

TEST_F(GestureRecognizersTest, RemovedGestureIsNotUpdatedAndStartsAfreshWhenAddedAgain) {
    auto rotation = makeRotation();
    GestureJournal journal;
    journal.watch<OneFingerRotation>(*rotation, [](const auto& g) { return g.rotationDelta(); });
    recognizers.add(rotation);
    send(InputEvent::pointerDown(0, {100, 0}));
    send(InputEvent::pointerMove(0, {0, -100}));

    recognizers.remove(*rotation);
    EXPECT_FALSE(recognizers.contains(*rotation));
    EXPECT_EQ(rotation->state(), GestureState::Possible);
    // Drops whatever was recorded up to and including the removal, so the next check covers only
    // the frame after it.
    journal.updates.clear();
    send(InputEvent::pointerMove(0, {-100, 0}));
    EXPECT_TRUE(journal.updates.empty());

    recognizers.add(rotation);
    send(InputEvent::pointerMove(0, {0, 100}));  // the finger it followed is forgotten
    EXPECT_TRUE(journal.updates.empty());
}

TEST_F(GestureRecognizersTest, GestureRemovedByAnEarlierCallbackSkipsThatFrame) {
    auto first = std::make_shared<TwoFingerScale>();
    auto second = std::make_shared<TwoFingerScale>();
    int secondUpdates = 0;
    // Runs while the service is going through its gestures. One wheel event drives both, and
    // `first` was added first, so `second` is gone before its turn comes.
    first->setStateCallback([&](GestureRecognizer&) { recognizers.remove(*second); });
    second->setStateCallback([&](GestureRecognizer&) { ++secondUpdates; });
    recognizers.add(first);
    recognizers.add(second);
    send(InputEvent::wheel(1));
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(recognizers.size(), 1u);
}

TEST_F(GestureRecognizersTest, GestureDroppedByItsOwnerLeavesTheService) {
    auto scale = std::make_shared<TwoFingerScale>();
    recognizers.add(scale);
    // Destroys the gesture without a call to remove. The step below then runs the service after
    // its gesture has expired.
    scale.reset();
    EXPECT_EQ(recognizers.size(), 0u);
    send(InputEvent::wheel(1));
}

// A component that keeps its gesture for its whole life and never removes it.
class Turner : public engine::core::Component {
public:
    // Static so that the test can still read it once the component is gone, which is also why the
    // test sets it to zero first.
    static inline int updates = 0;
    int ownUpdates = 0;  // touched by the callback: a call after destruction would write freed memory
    std::shared_ptr<OneFingerRotation> gesture = makeRotation();

protected:
    void beforeFirstFrame() override {
        gesture->setStateCallback([this](GestureRecognizer&) {
            ++ownUpdates;
            ++updates;
        });
        // Happens in the component's first frame, so a test must step once before it sends the
        // press, or the gesture would miss it.
        engine()->service<GestureRecognizers>().add(gesture);
    }
};

TEST_F(GestureRecognizersTest, DestroyedOwnerIsNeverCalledBack) {
    Turner::updates = 0;
    auto* object = engine.activeScene().createObject("turner");
    object->addComponent<Turner>();
    engine.step();  // registers
    send(InputEvent::pointerDown(0, {100, 0}));
    send(InputEvent::pointerMove(0, {0, -100}));
    EXPECT_EQ(Turner::updates, 2);

    object->destroy();
    // The registration goes with the object at once, before another frame runs.
    EXPECT_EQ(recognizers.size(), 0u);
    send(InputEvent::pointerMove(0, {-100, 0}));
    EXPECT_EQ(Turner::updates, 2);
}

}  // namespace
