/*
 * Adds and removes phase hooks before, during and between frames and checks which of them ran and
 * in what order. A removal counts at once, even for a hook later in the phase that is running,
 * while an addition made during a frame waits for the next one. Most hooks only append a name to a
 * shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using engine::core::Engine;
using engine::core::FramePhase;

namespace {

// The hooks made by add capture this, so a HookRun has to stay where it was built; a copy or a
// move would leave them writing to the old one.
struct HookRun {
    Engine engine;
    std::vector<std::string> calls;

    int add(FramePhase phase, std::string name) {
        return engine.addPhaseHook(phase, [this, name] { calls.push_back(name); });
    }
};

}  // namespace

TEST(PhaseHooks, ARemovalFromInsideAHookSkipsNoOtherHook) {
    HookRun run;
    // Captured by reference, since the id is known only after the first hook has been added. It is
    // filled in before the first step reads it.
    int second = 0;
    run.engine.addPhaseHook(FramePhase::Input, [&] {
        run.calls.push_back("first");
        run.engine.removePhaseHook(second);
    });
    second = run.add(FramePhase::Input, "second");
    run.add(FramePhase::Input, "third");
    run.add(FramePhase::Render, "render");

    run.engine.step();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"first", "third", "render"}))
        << "a removed hook runs no more";
    run.calls.clear();
    run.engine.step();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"first", "third", "render"}));
}

TEST(PhaseHooks, AHookThatRemovesItselfFinishesItsCallAndThoseAfterItRun) {
    HookRun run;
    int self = 0;
    self = run.engine.addPhaseHook(FramePhase::Animation, [&] {
        run.engine.removePhaseHook(self);
        // Uses the closure's captures after its own removal, so the engine must keep the closure
        // alive until the call returns.
        run.calls.push_back("self, after its removal");
    });
    run.add(FramePhase::Animation, "next");

    run.engine.step();
    run.engine.step();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"self, after its removal", "next", "next"}));
}

TEST(PhaseHooks, HooksAddedInAFrameFirstRunInTheNextEvenWhenTheListGrowsPastItsRoom) {
    HookRun run;
    bool added = false;
    run.engine.addPhaseHook(FramePhase::Events, [&] {
        run.calls.push_back("adder");
        if (added) return;
        added = true;
        // Enough additions to make any vector move its elements, while the adder itself runs.
        for (int i = 0; i < 64; ++i) run.add(FramePhase::Events, "added");
        // Render comes later in the same frame, yet this hook has to wait as well, so the first
        // step gives the adder's line alone.
        run.add(FramePhase::Render, "added render");
    });

    run.engine.step();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"adder"})) << "additions wait for the frame's end";
    run.calls.clear();
    run.engine.step();
    // One line from the adder, 64 from the hooks it added and one from the render hook make 66.
    ASSERT_EQ(run.calls.size(), 66u);
    EXPECT_EQ(run.calls.front(), "adder");
    EXPECT_EQ(run.calls[1], "added");
    EXPECT_EQ(run.calls.back(), "added render");
}

TEST(PhaseHooks, AHookAddedAndRemovedInTheSameFrameNeverRuns) {
    HookRun run;
    bool done = false;
    run.engine.addPhaseHook(FramePhase::Input, [&] {
        if (done) return;
        done = true;
        // The new hook's id can be used at once, so a removal has to reach additions that are
        // still waiting for the frame to end.
        run.engine.removePhaseHook(run.add(FramePhase::Input, "short-lived"));
    });
    run.engine.step();
    run.engine.step();
    EXPECT_TRUE(run.calls.empty());
}

// With no frame running there is nothing to wait for: the kept hook runs in the very next step,
// and the removed one never does.
TEST(PhaseHooks, OutsideAFrameChangesHappenAtOnce) {
    HookRun run;
    const int gone = run.add(FramePhase::Input, "gone");
    run.add(FramePhase::Input, "kept");
    run.engine.removePhaseHook(gone);
    run.engine.step();
    EXPECT_EQ(run.calls, (std::vector<std::string>{"kept"}));
}
