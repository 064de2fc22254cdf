/*
 * Runs coroutine tasks through a whole engine and checks in which frame they resume and when they
 * end. A component hands one of its own coroutines to startTask, which runs it up to its first
 * wait; engine.step() then moves the clock and resumes what is due. The coroutines leave traces in
 * fields of their component, which the tests read between steps. Waits are counted in frames of
 * 1/30 s, so 0.5 s is 15 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"

using engine::core::Component;
using engine::core::Engine;
using engine::time::Task;
using engine::time::WaitEndOfFrame;
using engine::time::WaitNextFrame;
using engine::time::WaitSeconds;
using engine::time::WaitUntil;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    // Every entry carries the frame count at which that part ran, so one log line proves both
    // order and timing.
    Task sequence() {
        log.push_back("step1@" + std::to_string(engine()->clock().frameCount()));
        co_await WaitSeconds{0.5};
        log.push_back("step2@" + std::to_string(engine()->clock().frameCount()));
        co_await WaitNextFrame{};
        log.push_back("step3@" + std::to_string(engine()->clock().frameCount()));
    }
};

class EndOfFrameRunner : public Component {
public:
    std::vector<std::string> log;
    Task endOfFrame() {
        co_await WaitEndOfFrame{};
        log.push_back("eof");
    }
    void afterFrameUpdates() override { log.push_back("after"); }
};

TEST(Task, FirstStepRunsInsideStartThenWaitsGameTime) {
    Engine engine;
    auto* r = engine.activeScene().createObject("r")->addComponent<Runner>();
    engine.step();  // frameCount 1, t = 0
    r->startTask(r->sequence());
    EXPECT_EQ(r->log, (std::vector<std::string>{"step1@1"}));
    for (int i = 0; i < 20; ++i) engine.step();
    // due at 0.5 s = frame index 15 (frameCount 16); then the next frame.
    EXPECT_EQ(r->log[1], "step2@16");
    EXPECT_EQ(r->log[2], "step3@17");
}

// Started at frame count 0, before any step. The first frame has no delta and later ones add 1/60
// s at half speed, so 0.5 s is reached 30 frames after frame 1, in frame 31.
TEST(Task, WaitsUseScaledGameTime) {
    Engine engine;
    auto* r = engine.activeScene().createObject("r")->addComponent<Runner>();
    engine.clock().setTimeScale(0.5);
    r->startTask(r->sequence());
    for (int i = 0; i < 40; ++i) engine.step();
    EXPECT_EQ(r->log[1], "step2@31") << "0.5 s of game time at half speed is 30 frames";
}

TEST(Task, EndOfFrameWaitResumesAfterTheAfterUpdates) {
    Engine engine;
    auto* r = engine.activeScene().createObject("r")->addComponent<EndOfFrameRunner>();
    engine.step();
    // The step above has already logged an "after", which would spoil the comparison below.
    r->log.clear();
    r->startTask(r->endOfFrame());
    engine.step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"after", "eof"}));
}

TEST(Task, WaitsForABackgroundOperation) {
    struct Op : engine::time::Operation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    class Waiter : public Component {
    public:
        bool finished = false;
        Task run(std::shared_ptr<Op> op) {
            co_await WaitUntil{std::shared_ptr<const engine::time::Operation>(op)};
            finished = true;
        }
    };
    Engine engine;
    auto op = std::make_shared<Op>();
    auto* w = engine.activeScene().createObject("w")->addComponent<Waiter>();
    w->startTask(w->run(op));
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_FALSE(w->finished);
    // Setting the flag notifies nobody: the wait has to ask isDone() again in the next step to
    // notice it.
    op->done = true;
    engine.step();
    EXPECT_TRUE(w->finished);
}

TEST(Task, StoppedWithItsComponentAndNeverResumed) {
    Engine engine;
    auto* o = engine.activeScene().createObject("r");
    auto* r = o->addComponent<Runner>();
    r->startTask(r->sequence());
    EXPECT_EQ(engine.tasks().runningCount(), 1u);
    // The half-second wait is still pending here, and the count must drop within destroy() itself,
    // with no step in between.
    o->destroy();
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
    for (int i = 0; i < 30; ++i) engine.step();  // a resumed frame would touch freed memory
}

TEST(Task, StoppingItselfFromInsideIsSafe) {
    class SelfStopper : public Component {
    public:
        int steps = 0;
        Task run() {
            ++steps;
            co_await WaitNextFrame{};
            ++steps;
            // Called while this very coroutine is running, so the body still goes on to its next
            // co_await and ends there. That leaves steps at 2: one from startTask, one from the
            // first frame.
            stopAllTasks();
            co_await WaitNextFrame{};
            ++steps;
        }
    };
    Engine engine;
    auto* s = engine.activeScene().createObject("s")->addComponent<SelfStopper>();
    s->startTask(s->run());
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_EQ(s->steps, 2);
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST(Task, ExceptionEndsOnlyThatTask) {
    class Thrower : public Component {
    public:
        Task run() {
            // The wait moves the throw out of startTask and into engine.step(), which must log one
            // error, drop the task and return normally.
            co_await WaitNextFrame{};
            throw std::runtime_error("boom");
        }
    };
    Engine engine;
    auto* t = engine.activeScene().createObject("t")->addComponent<Thrower>();
    engine::log::Capture capture;
    t->startTask(t->run());
    engine.step();
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

}  // namespace
