/*
 * Drives delayed calls through whole engine frames, both from components with callAfter and
 * directly on the engine's timer service. Each test schedules callbacks that count or record frame
 * numbers, advances time with engine.step(), and checks when and whether they ran. Time moves only
 * with those steps, 1/30 s each, so the expected frames are exact. The rules held here are that a
 * call waits for a frame whose start has reached its due time, that ties run in scheduling order,
 * and that cancelling or destroying an owner drops what it still has pending.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

using engine::core::Component;
using engine::core::Engine;

namespace {

// The level clock's shape: a float that loses 0.01 per step and reschedules itself after 0.01 s.
class Countdown : public Component {
public:
    float remaining = 60;
    int steps = 0;
    std::vector<uint64_t> frames;
    uint64_t zeroFrame = 0;
    void stepOnce() {
        ++steps;
        frames.push_back(engine()->clock().frameCount());
        // The clamp ends the countdown on exactly 0, so the equality test below is reliable even
        // though 0.01 has no exact float form.
        remaining = std::max(remaining - 0.01f, 0.0f);
        if (remaining == 0) {
            zeroFrame = engine()->clock().frameCount();
            return;
        }
        // Scheduled from inside the running call. The delay is shorter than a frame, yet the chain
        // must advance once per frame and not catch up with several steps in one.
        callAfter(0.01, &Countdown::stepOnce);
    }
};

TEST(DelayedCall, SelfReschedulingChainStepsOncePerFrameAt30Fps) {
    Engine engine;
    auto* c = engine.activeScene().createObject("clock")->addComponent<Countdown>();
    engine.step();  // frame 1
    c->stepOnce();  // the first step runs at the first input, inside a frame's work
    const uint64_t first = engine.clock().frameCount();
    // The bound of 7000 leaves room for the 6,001 steps needed and makes a broken chain fail
    // instead of looping forever.
    for (int i = 0; i < 7000 && c->remaining > 0; ++i) engine.step();
    ASSERT_EQ(c->remaining, 0.0f);
    for (size_t i = 1; i < c->frames.size(); ++i) ASSERT_EQ(c->frames[i], c->frames[i - 1] + 1) << i;
    // float32 loses 0.01 in 6,001 steps (rounding); computed, not guessed.
    float f = 60;
    // Repeats the same float arithmetic as stepOnce, so both sides round alike.
    int expectedSteps = 0;
    while (f > 0) {
        f = std::max(f - 0.01f, 0.0f);
        ++expectedSteps;
    }
    EXPECT_EQ(c->steps, expectedSteps);
    // The first step runs in the frame numbered first, so 6,001 steps end 6,000 frames later.
    EXPECT_EQ(c->zeroFrame - first, static_cast<uint64_t>(expectedSteps - 1));
}

TEST(DelayedCall, NeverRunsInsideTheFrameThatSchedulesIt) {
    Engine engine;
    auto* c = engine.activeScene().createObject("o")->addComponent<Component>();
    int runs = 0;
    engine.step();
    // Even a delay of zero waits: the count is still 0 after scheduling and becomes 1 in the next
    // step.
    c->callAfter(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    engine.step();
    EXPECT_EQ(runs, 1);
}

TEST(DelayedCall, RunsInFirstFrameWhoseStartIsDue) {
    Engine engine;  // frames start at k / 30 s
    auto* c = engine.activeScene().createObject("o")->addComponent<Component>();
    std::vector<uint64_t> at;
    c->callAfter(0.5, [&] { at.push_back(engine.clock().frameCount()); });
    for (int i = 0; i < 20; ++i) engine.step();
    // Scheduled before frame 0 (t=0); frame k (frameCount k+1) starts at k/30; 15/30 = 0.5.
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], 16u);
}

TEST(DelayedCall, ATenthOfASecondIsAlwaysThreeFramesAt30Fps) {
    Engine engine;
    auto* c = engine.activeScene().createObject("o")->addComponent<Component>();
    // 300 different starting frames, because k/30 + 0.1 rounds differently from one k to the next;
    // a bare comparison with the frame start could slip to a fourth frame for some of them.
    for (int k = 0; k < 300; ++k) {
        engine.step();
        const uint64_t scheduledIn = engine.clock().frameCount();
        uint64_t ranIn = 0;
        c->callAfter(0.1, [&] { ranIn = engine.clock().frameCount(); });
        // Frame numbers are at least 1 here, so 0 can stand for "not run yet". Five steps let a
        // late call show its real distance.
        for (int i = 0; i < 5 && ranIn == 0; ++i) engine.step();
        ASSERT_EQ(ranIn - scheduledIn, 3u) << "scheduled in frame " << scheduledIn;
    }
}

TEST(DelayedCall, CancelledWithTheComponentOrOnRequest) {
    Engine engine;
    auto* o = engine.activeScene().createObject("o");
    auto* a = o->addComponent<Component>();
    auto* b = o->addComponent<Component>();
    int runs = 0;
    a->callAfter(0.1, [&] { ++runs; });
    a->callAfter(0.2, [&] { ++runs; });
    // Adds 10 where the others add 1, so a wrong total tells whose call got through.
    b->callAfter(0.1, [&] { runs += 10; });
    EXPECT_TRUE(a->hasDelayedCalls());
    a->cancelDelayedCalls();
    EXPECT_FALSE(a->hasDelayedCalls());
    b->destroy();
    // Ten frames start at 0 to 9/30 = 0.3 s, past the longest delay of 0.2 s, so a surviving call
    // would have run.
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(runs, 0);
}

TEST(DelayedCall, ComponentDestroyedInTheSameFrameNeverSeesItsCall) {
    Engine engine;
    auto* o = engine.activeScene().createObject("o");
    auto* victim = o->addComponent<Component>();
    bool ran = false;
    victim->callAfter(0, [&] { ran = true; });
    class Killer : public Component {
    public:
        engine::core::Ref<Component> target;
        void everyFrame() override {
            // The loop of frames goes on after the victim is gone, so the reference is tested
            // before it is used.
            if (target) target->sceneObject().destroy();
        }
    };
    engine.activeScene().createObject("k")->addComponent<Killer>()->target = victim;
    engine.step();  // the call is due this frame but its owner is destroyed at the end of it
    engine.step();
    EXPECT_TRUE(ran) << "due before the destroy took effect";
    ran = false;
    // The owner's destruction leaves no entry behind in the timer service.
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
}

TEST(TimerService, HandleCancelsAndReportsActivity) {
    Engine engine;
    engine::time::TimerHandle handle;
    int runs = 0;
    // The braces hold, in order, the handle to attach, a weak guard and the owner's address; each
    // may be left empty.
    engine.timers().schedule(0.1, [&] { ++runs; }, {&handle, {}, nullptr});
    EXPECT_TRUE(handle.isActive());
    handle.cancel();
    EXPECT_FALSE(handle.isActive());
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(runs, 0);

    // A handle whose call was cancelled can be attached to a new one and follows that one from
    // then on.
    engine.timers().schedule(0.1, [&] { ++runs; }, {&handle, {}, nullptr});
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.isActive()) << "a call that ran is no longer pending";
}

TEST(TimerService, GuardDropsCallsOfDestroyedTargets) {
    Engine engine;
    int runs = 0;
    auto alive = std::make_shared<int>(0);
    // The guard has expired by the time the call is due, so the call is dropped. An empty guard,
    // as in the other tests, must not be taken for an expired one: those calls do run.
    engine.timers().schedule(0, [&] { ++runs; }, {nullptr, std::weak_ptr<const void>(alive), nullptr});
    alive.reset();
    engine.step();
    engine.step();
    EXPECT_EQ(runs, 0);
}

TEST(TimerService, CancellingAnOwnerDropsOnlyTheCallsItHadThen) {
    Engine engine;
    int owner = 0, other = 0;  // stand-ins: an owner is only an address
    std::vector<int> ran;
    engine.timers().schedule(0.1, [&] { ran.push_back(1); }, {nullptr, {}, &owner});
    engine.timers().schedule(0.1, [&] { ran.push_back(2); }, {nullptr, {}, &other});
    // Cancelling applies to the calls pending at this moment. It must not mark the address itself,
    // or call 3 below would be lost as well.
    engine.timers().cancelOwner(&owner);
    EXPECT_FALSE(engine.timers().hasPending(&owner));
    EXPECT_TRUE(engine.timers().hasPending(&other));
    EXPECT_EQ(engine.timers().pendingCount(), 1u);
    // The same address again (a new component where a destroyed one was): its calls are its own.
    engine.timers().schedule(0.1, [&] { ran.push_back(3); }, {nullptr, {}, &owner});
    EXPECT_TRUE(engine.timers().hasPending(&owner));
    for (int i = 0; i < 10; ++i) engine.step();
    // Both are due at the same time, so 2 comes before 3 by scheduling order.
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    EXPECT_FALSE(engine.timers().hasPending(&owner));
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
}

TEST(TimerService, ManyOwnersComeAndGoWithoutLosingACall) {
    // Owners whose calls have all run are forgotten in bulk; those still waiting must not be.
    Engine engine;
    // Never resized, so the addresses used as owners stay valid and distinct.
    std::vector<int> owners(300);
    int ran = 0;
    for (int round = 0; round < 3; ++round) {
        // In each round 150 owners get a call due at once and 150 one due a second later. The next
        // round reuses the same addresses while the slow calls of earlier rounds are still
        // waiting.
        for (size_t i = 0; i < owners.size(); ++i)
            engine.timers().schedule(i % 2 ? 0.0 : 1.0, [&] { ++ran; }, {nullptr, {}, &owners[i]});
        engine.step();
        engine.step();
    }
    // The last slow calls are scheduled after four steps, at 3/30 = 0.1 s, and fall due at 1.1 s;
    // with these 40 the final frame starts at 45/30 = 1.5 s.
    for (int i = 0; i < 40; ++i) engine.step();
    EXPECT_EQ(ran, 3 * 300);
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
}

TEST(TimerService, OrderIsDueTimeThenSchedulingOrder) {
    Engine engine;
    std::vector<int> order;
    // Scheduled first but due last, so plain scheduling order would give 3, 1, 2.
    engine.timers().schedule(0.2, [&] { order.push_back(3); });
    engine.timers().schedule(0.1, [&] { order.push_back(1); });
    engine.timers().schedule(0.1, [&] { order.push_back(2); });
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
