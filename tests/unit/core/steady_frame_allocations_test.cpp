// A frame in which nothing new happens must not touch the heap: the level clock reschedules itself
// every frame, and layout and hit tests walk the whole UI every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/gesture_recognizers.h"
#include "engine/input/one_finger_rotation.h"
#include "engine/ui/grid_layout.h"
#include "unit/support/allocation_counter.h"
#include "unit/ui/ui_test_support.h"

using engine::core::Component;
using engine::core::SceneObject;

namespace {

// Reschedules itself every frame, as the level clock does, once through a member function and once
// through a lambda holding a few references.
class Ticker : public Component {
public:
    int ticks = 0;
    int lambdaTicks = 0;
    void tick() {
        ++ticks;
        callAfter(0.01, &Ticker::tick);
    }
    void tickByLambda() {
        Ticker* self = this;
        int* counter = &lambdaTicks;
        const double delay = 0.01;
        callAfter(delay, [self, counter, delay] {
            ++*counter;
            if (delay > 0) self->tickByLambda();
        });
    }
};

class SteadyFrame : public ui_test::UiFixture {
protected:
    SteadyFrame() {
        SceneObject* gridObject = place(canvasObject, "grid", 0, 0, 300, 300);
        gridObject->addComponent<engine::ui::GridLayout>();
        for (int i = 0; i < 6; ++i) image(gridObject, "cell" + std::to_string(i), 0, 0, 10, 10);
        image(canvasObject, "button", 400, 400, 100, 100);
        ticker = engine.activeScene().createObject("clock")->addComponent<Ticker>();
        rotation = std::make_shared<engine::input::OneFingerRotation>();
        rotation->setCentre([] { return engine::core::Vec2{0, 0}; });
        engine.service<engine::input::GestureRecognizers>().add(rotation);
        engine.service<engine::ui::EventSystem>();
    }

    Ticker* ticker = nullptr;
    std::shared_ptr<engine::input::OneFingerRotation> rotation;
};

TEST_F(SteadyFrame, RunsDelayedCallsLayoutAndGesturesWithoutAllocating) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    ticker->tick();
    ticker->tickByLambda();
    for (int i = 0; i < 5; ++i) engine.step();  // first frames may grow the engine's own lists
    const auto before = test_support::allocationsOnThisThread();
    for (int i = 0; i < 100; ++i) engine.step();
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 0u);
    EXPECT_GE(ticker->ticks, 100);
    EXPECT_GE(ticker->lambdaTicks, 100);
}

TEST_F(SteadyFrame, HitTestsDoNotAllocate) {
    if (!test_support::allocationCountingAvailable()) GTEST_SKIP() << "no allocation counting here";
    auto& events = engine.service<engine::ui::EventSystem>();
    engine.step();
    events.hitTest({450, 450});
    const auto before = test_support::allocationsOnThisThread();
    SceneObject* hit = events.hitTest({450, 450});
    events.hitTest({5, 5});
    EXPECT_EQ(test_support::allocationsOnThisThread() - before, 0u);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "button");
}

}  // namespace
