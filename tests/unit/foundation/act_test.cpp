/*
 * Exercises single actions and the serial and parallel composites by stepping a real engine frame
 * by frame and comparing frame numbers. A probe action writes its plays, stops and releases into a
 * shared record, while a collector attached as the finish callback notes the frame and the action
 * of each report. The tests start actions through Play or BeginPlay and then step the engine,
 * because delayed starts and timed finishes come about only as frames pass. Children report to
 * their composite through the same finish callback, so many tests finish a child by hand and watch
 * what the composite makes of it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/foundation/act.h"
#include "src/foundation/act_parallel.h"
#include "src/foundation/act_serial.h"

using engine::core::Engine;
using namespace game::foundation;

namespace {

// An action that records when it plays and, when asked, finishes at once or after a run time.
class ProbeAct : public Act {
public:
    // Kept behind a shared pointer so that a test can hold on to it and still read the counts
    // after the probe itself has been destroyed.
    struct Record {
        std::vector<uint64_t> playFrames;
        int stops = 0;
        int releases = 0;
    };
    // Negative, so it matches neither branch in Play: the run stays open until a test calls Finish
    // itself.
    static constexpr double kManual = -1;

    // The default record is made anew at each call, so two probes share their counts only when a
    // test passes the same record to both.
    explicit ProbeAct(double finishAfter = kManual,
                      std::shared_ptr<Record> record = std::make_shared<Record>())
        : record_(std::move(record)), finishAfter_(finishAfter) {}

    // The base Play must come first: it opens the new run, and a Finish made inside this call has
    // to fall into that run and not the one before. With a finish time of 0 the report is made
    // before Play returns.
    void Play() override {
        Act::Play();
        Engine& engine = *Engine::current();
        record_->playFrames.push_back(engine.clock().frameCount());
        if (finishAfter_ == 0) {
            Finish();
        } else if (finishAfter_ > 0) {
            // The callback holds a bare this and does not keep the probe alive, so it must not run
            // after the probe is gone; the life token goes along with the timer. Stop does not
            // cancel this timer, so a probe stopped during its run still calls Finish when the
            // time is up.
            engine.timers().schedule(finishAfter_, [this] { Finish(); }, {nullptr, LifeToken(), nullptr});
        }
    }
    // Counts the call itself, whatever state the action is in, which lets the composite tests see
    // to which children a Stop was passed on.
    void Stop() override {
        ++record_->stops;
        Act::Stop();
    }
    void Release() override {
        ++record_->releases;
        Act::Release();
    }

    const Record& record() const { return *record_; }

private:
    std::shared_ptr<Record> record_;
    double finishAfter_;
};

std::shared_ptr<ProbeAct> probe(double finishAfter = ProbeAct::kManual) {
    return std::make_shared<ProbeAct>(finishAfter);
}

// Counts finish reports and notes the frame of each.
struct Reports {
    std::vector<uint64_t> frames;
    std::vector<ActPtr> acts;
    // The returned callback points back at this collector, so the collector must outlive any
    // action that may still report to it. As a member of the fixture it lasts for the whole test.
    Act::OnFinishCallBack callBack() {
        return [this](const ActPtr& act) {
            frames.push_back(Engine::current()->clock().frameCount());
            acts.push_back(act);
        };
    }
    size_t count() const { return frames.size(); }
};

// Frame 1 (time 0) has run; the next frame starts 1/30 s later.
class ActTest : public ::testing::Test {
protected:
    Engine engine;
    Reports reports;

    void SetUp() override { engine.step(); }
    uint64_t frame() const { return engine.clock().frameCount(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Checks the condition before each step, so nothing is stepped when it already holds. The
    // limit of 300 frames, 10 s at 1/30 s each, makes a failing test end instead of hang. The
    // caller isn't told which of the two ended the loop and must assert the condition afterwards.
    void stepUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i) engine.step();
    }
};

using ActBase = ActTest;

// The second Finish falls into the same run and reports nothing; Play opens a new run, so the
// third Finish reports again. The first report also shows that an action need not have been played
// to report.
TEST_F(ActBase, FinishReportsOncePerRunAndHandsOverTheAction) {
    auto act = probe();
    act->SetFinishCallBack(reports.callBack());
    act->Finish();
    act->Finish();
    ASSERT_EQ(reports.count(), 1u);
    EXPECT_EQ(reports.acts[0], act);
    act->Play();
    act->Finish();
    EXPECT_EQ(reports.count(), 2u);
}

TEST_F(ActBase, BeginPlayStartsAfterTheDelayAndNeverInsideTheCall) {
    auto act = probe();
    act->SetDely(0.2f);  // a float a hair above 0.2 s: it must still start with the frame at 0.2 s
    const uint64_t start = frame();
    act->BeginPlay();
    EXPECT_TRUE(act->record().playFrames.empty());
    EXPECT_TRUE(act->IsPending());
    stepUntil([&] { return !act->record().playFrames.empty(); });
    ASSERT_EQ(act->record().playFrames.size(), 1u);
    // At 1/30 s a frame, 0.2 s is 6 frames.
    EXPECT_EQ(act->record().playFrames[0], start + 6);
    // Twenty more frames, over three times the delay, to show that the start doesn't repeat.
    steps(20);
    EXPECT_EQ(act->record().playFrames.size(), 1u);
}

// Ten steps are a third of a second, well past the 0.1 s delay of 3 frames, so a start that
// survived Stop would show. The second round expects just such a survivor: its one play comes from
// the second BeginPlay.
TEST_F(ActBase, StopCancelsThePendingStartAndDropsTheHandle) {
    auto act = probe();
    act->SetDely(0.1f);
    act->BeginPlay();
    act->Stop();
    steps(10);
    EXPECT_TRUE(act->record().playFrames.empty());
    EXPECT_FALSE(act->IsPending());
    // Without its handle the next delayed start can no longer be cancelled.
    act->BeginPlay();
    act->Stop();
    steps(10);
    EXPECT_EQ(act->record().playFrames.size(), 1u);
}

// Release differs from Stop in that the scheduled start stays due: it fires after 0.5 s, or 15
// frames, inside the 20 steps. The Finish after it reaches nobody, because the callback went with
// the Release and a new run doesn't bring it back.
TEST_F(ActBase, ReleaseDropsCallbackDelayAndHandleButNotThePendingStart) {
    auto act = probe();
    act->SetDely(0.5f);
    act->SetFinishCallBack(reports.callBack());
    act->BeginPlay();
    act->Release();
    EXPECT_TRUE(act->IsReleased());
    EXPECT_EQ(act->DelayTime(), 0.0f);
    EXPECT_FALSE(act->IsPending());
    steps(20);
    EXPECT_EQ(act->record().playFrames.size(), 1u);
    EXPECT_FALSE(act->IsReleased());  // a new run clears the flags
    act->Finish();
    EXPECT_EQ(reports.count(), 0u);
}

// With the handle dropped nothing cancels the start, so the action's own end must hold it back.
// The test's only pointer goes before the 3 frames of the delay are over.
TEST_F(ActBase, PendingStartOfADestroyedActionNeverRuns) {
    auto record = std::make_shared<ProbeAct::Record>();
    auto act = std::make_shared<ProbeAct>(ProbeAct::kManual, record);
    act->SetDely(0.1f);
    act->BeginPlay();
    act->Release();  // drops the handle without cancelling
    act.reset();
    steps(10);
    EXPECT_TRUE(record->playFrames.empty());
}

using ActListTest = ActTest;

TEST_F(ActListTest, AddingLogsEachNewChildOnceAndKeepsOneEntry) {
    engine::log::Capture log;
    auto serial = std::make_shared<ActSerial>();
    auto a = probe();
    serial->AddChildAct(a);
    serial->AddChildAct(a);
    // Of this list only the new probe is added, as a is in already. Four offers in all leave two
    // entries and two log texts, and a repeat is passed over without an error.
    serial->AddChildAct(std::vector<ActPtr>{probe(), a});
    EXPECT_EQ(serial->m_childAct.size(), 2u);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"新增行为节点", "新增行为节点"}));
    EXPECT_TRUE(log.errors().empty());
}

// One change that the list must refuse, with the single error it must log. The child handed to
// change is already in the list, so a removal names a real entry and not an unknown one; name only
// labels a failed expectation.
struct Rejection {
    const char* name;
    std::function<void(ActList&, const ActPtr& child)> change;
    const char* error;
};

TEST_F(ActListTest, RejectedChangesLogTheirErrorAndLeaveTheListAlone) {
    // Refused for the argument alone: a null action or an empty list, on a composite that isn't
    // playing.
    const std::vector<Rejection> whileIdle = {
        {"add none", [](ActList& l, const ActPtr&) { l.AddChildAct(ActPtr{}); }, "行为节点为空"},
        {"add no list", [](ActList& l, const ActPtr&) { l.AddChildAct(std::vector<ActPtr>{}); },
         "行为节点列表为空"},
        {"remove none", [](ActList& l, const ActPtr&) { l.RemoveChildAct(ActPtr{}); },
         "要移除的子节点为null"},
        {"remove no list", [](ActList& l, const ActPtr&) { l.RemoveChildAct(std::vector<ActPtr>{}); },
         "行为节点列表为空"},
    };
    // These pass real children, so the refusal comes from the composite being in play and not from
    // the argument.
    const std::vector<Rejection> whilePlaying = {
        {"add", [](ActList& l, const ActPtr&) { l.AddChildAct(probe()); }, "行为正在播放中，不能新增子节点"},
        {"add list", [](ActList& l, const ActPtr&) { l.AddChildAct(std::vector<ActPtr>{probe()}); },
         "行为正在播放中，不能新增子节点列表"},
        {"remove", [](ActList& l, const ActPtr& child) { l.RemoveChildAct(child); },
         "行为正在播放，不能移除子节点"},
        {"remove list", [](ActList& l, const ActPtr& child) { l.RemoveChildAct(std::vector<ActPtr>{child}); },
         "行为正在播放中，不能移除子节点列表"},
    };
    for (bool playing : {false, true}) {
        for (const Rejection& r : playing ? whilePlaying : whileIdle) {
            // Each case gets a composite and child of its own, so a change that did slip through
            // could not upset the next case.
            auto serial = std::make_shared<ActSerial>();
            auto child = probe();
            serial->AddChildAct(child);
            if (playing) serial->Play();
            // Opened only after the add and the Play, so that what these log stays out of the
            // comparison.
            engine::log::Capture log;
            r.change(*serial, child);
            EXPECT_EQ(log.errors(), std::vector<std::string>{r.error}) << r.name;
            EXPECT_EQ(serial->m_childAct, std::vector<ActPtr>{child}) << r.name;
        }
    }
}

// Adding the child to a second composite redirects its finish report. Both composites are playing,
// yet the first stays at 0 and can't count this child as finished, although the child was never
// removed from it.
TEST_F(ActListTest, AChildReportsOnlyToTheLastCompositeItWasAddedTo) {
    auto first = std::make_shared<ActParallel>();
    auto second = std::make_shared<ActParallel>();
    auto child = probe();
    first->AddChildAct(child);
    second->AddChildAct(child);
    first->Play();
    second->Play();
    child->Finish();
    EXPECT_EQ(first->FinishedChildCount(), 0u);
    EXPECT_EQ(second->FinishedChildCount(), 1u);
}

// Removal takes out the entry but leaves the child's finish report connected, so a late Finish
// still brings CurIndex to 1, even though the serial isn't playing.
TEST_F(ActListTest, ARemovedChildStillReportsToTheList) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe();
    serial->AddChildAct(a);
    serial->AddChildAct(probe());
    serial->RemoveChildAct(a);
    EXPECT_EQ(serial->m_childAct.size(), 1u);
    a->Finish();
    EXPECT_EQ(serial->CurIndex(), 1);
}

TEST_F(ActListTest, AChildOutlivingItsCompositeReportsIntoNothing) {
    auto child = probe();
    {
        // The composite dies at the end of this block, while the child, held outside it, lives on
        // with the finish callback that the add installed.
        auto serial = std::make_shared<ActSerial>();
        serial->AddChildAct(child);
    }
    child->Finish();  // would reach a freed composite without the guard
    EXPECT_TRUE(child->IsFinished());
}

using ActSerialTest = ActTest;

// The children finish inside their own Play, so each gap is purely the next child's delay. A delay
// of 0 still costs one frame, because a start never runs inside the call that asks for it. The
// last child plays at frame 15 + 1 + 30 = 46, within the 60 steps.
TEST_F(ActSerialTest, ChildDelaysAddUpOneAfterTheOther) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe(0), b = probe(0), c = probe(0);
    a->SetDely(0.5f);
    b->SetDely(0);
    c->SetDely(1);
    serial->AddChildAct(std::vector<ActPtr>{a, b, c});
    serial->SetFinishCallBack(reports.callBack());
    const uint64_t start = frame();
    serial->Play();
    steps(60);
    ASSERT_EQ(a->record().playFrames.size(), 1u);
    ASSERT_EQ(b->record().playFrames.size(), 1u);
    ASSERT_EQ(c->record().playFrames.size(), 1u);
    EXPECT_EQ(a->record().playFrames[0], start + 15);                      // 0.5 s
    EXPECT_EQ(b->record().playFrames[0], a->record().playFrames[0] + 1);   // the next frame's delayed calls
    EXPECT_EQ(c->record().playFrames[0], b->record().playFrames[0] + 30);  // 1 s later
    ASSERT_EQ(reports.count(), 1u);
    EXPECT_EQ(reports.frames[0], c->record().playFrames[0]);
    EXPECT_EQ(reports.acts[0], serial);
    EXPECT_FALSE(serial->m_playing);
}

TEST_F(ActSerialTest, WithoutChildrenItFinishesInsidePlay) {
    auto serial = std::make_shared<ActSerial>();
    serial->SetFinishCallBack(reports.callBack());
    serial->Play();
    EXPECT_EQ(reports.count(), 1u);
    // Play marks the run as playing after the report, so a second Play is ignored.
    EXPECT_TRUE(serial->m_playing);
    serial->Play();
    EXPECT_EQ(reports.count(), 1u);
}

// The capture opens after the first Play, so the empty log speaks for the second one alone. A
// parallel logs an error in the same case.
TEST_F(ActSerialTest, SecondPlayWhilePlayingIsIgnoredSilently) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe();
    serial->AddChildAct(a);
    serial->Play();
    engine::log::Capture log;
    serial->Play();
    steps(3);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(a->record().playFrames.size(), 1u);
}

// The first step plays a, and finishing it by hand lets b play in the next. Stop then meets one
// finished, one running and one unstarted child: it passes over a and stops b and c once each.
// CurIndex ends at 3, the number of children, as after a full run, but nothing is reported.
TEST_F(ActSerialTest, StopHaltsTheRunningChildAndTheRestButNotTheFinishedOnes) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe(), b = probe(), c = probe();
    serial->AddChildAct(std::vector<ActPtr>{a, b, c});
    serial->SetFinishCallBack(reports.callBack());
    serial->Play();
    steps(1);
    a->Finish();
    steps(1);
    ASSERT_EQ(b->record().playFrames.size(), 1u);
    serial->Stop();
    EXPECT_EQ(a->record().stops, 0);
    EXPECT_EQ(b->record().stops, 1);
    EXPECT_EQ(c->record().stops, 1);
    EXPECT_FALSE(serial->m_playing);
    EXPECT_EQ(serial->CurIndex(), 3);
    steps(10);
    EXPECT_TRUE(c->record().playFrames.empty());
    EXPECT_EQ(reports.count(), 0u);
}

// The delay belongs to the serial and not to its child, so Stop arrives before the serial has
// played at all.
TEST_F(ActSerialTest, StopCancelsItsOwnDelayedStart) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe();
    serial->AddChildAct(a);
    serial->SetDely(0.1f);
    serial->BeginPlay();
    serial->Stop();
    steps(10);
    EXPECT_TRUE(a->record().playFrames.empty());
}

// No frame has passed since Play, so neither child has started yet; both are released all the
// same. The test's own pointers keep them readable after the list has let go of them.
TEST_F(ActSerialTest, ReleaseReleasesEveryChildAndEmptiesTheList) {
    auto serial = std::make_shared<ActSerial>();
    auto a = probe(), b = probe();
    serial->AddChildAct(std::vector<ActPtr>{a, b});
    serial->Play();
    serial->Release();
    EXPECT_TRUE(serial->m_childAct.empty());
    EXPECT_FALSE(serial->m_playing);
    EXPECT_EQ(a->record().releases, 1);
    EXPECT_EQ(b->record().releases, 1);
}

// The callback runs deep inside a chain of finishes, from the probe through the parallel to the
// serial, and frees that very serial. The composites must therefore not depend on the callback
// leaving them alive. The expired weak pointer shows that nothing else held on to the serial.
TEST_F(ActSerialTest, TheFinishCallbackMayReleaseAndDropTheWholeTree) {
    auto serial = std::make_shared<ActSerial>();
    auto child = std::make_shared<ActParallel>();
    child->AddChildAct(probe(0));
    serial->AddChildAct(child);
    std::shared_ptr<ActSerial> owner = serial;
    std::weak_ptr<ActSerial> watch = serial;
    serial.reset();
    child.reset();
    int reportsSeen = 0;
    // owner is captured by reference; a copy would let the serial keep itself alive through its
    // own callback.
    owner->SetFinishCallBack([&](const ActPtr&) {
        ++reportsSeen;
        owner->Release();
        owner.reset();
    });
    owner->Play();
    steps(5);
    EXPECT_EQ(reportsSeen, 1);
    EXPECT_TRUE(watch.expired());
}

using ActParallelTest = ActTest;

TEST_F(ActParallelTest, ReportsOnceWhenTheLaterChildFinishes) {
    auto parallel = std::make_shared<ActParallel>();
    auto a = probe(1), b = probe(2);
    parallel->AddChildAct(std::vector<ActPtr>{a, b});
    parallel->SetFinishCallBack(reports.callBack());
    parallel->Play();
    // 40 steps are 1.33 s, past the 1 s of a but short of the 2 s of b; the next 40 take the run
    // past both.
    steps(40);
    EXPECT_EQ(parallel->FinishedChildCount(), 1u);
    EXPECT_EQ(reports.count(), 0u);
    steps(40);
    ASSERT_EQ(reports.count(), 1u);
    // Both started in the first frame after Play (1/30 s); the later finished 2 s after that.
    EXPECT_EQ(reports.frames[0], a->record().playFrames[0] + 60);
    // Two stray reports after the run: a child already counted, and null. Neither may raise the
    // count or bring a second finish report.
    parallel->OnChildActFinishCallBack(a);
    parallel->OnChildActFinishCallBack(nullptr);
    EXPECT_EQ(parallel->FinishedChildCount(), 2u);
    EXPECT_EQ(reports.count(), 1u);
    EXPECT_FALSE(parallel->m_playing);
}

// A serial without children finishes inside Play, but here no child is there to report, so the run
// stays open; the 100 steps cover more than 3 s of it. The logged text says that the action has no
// children.
TEST_F(ActParallelTest, WithoutChildrenItLogsAndPlaysForever) {
    auto parallel = std::make_shared<ActParallel>();
    parallel->SetFinishCallBack(reports.callBack());
    engine::log::Capture log;
    parallel->Play();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"该行为没有子行为节点"});
    steps(100);
    EXPECT_TRUE(parallel->m_playing);
    EXPECT_EQ(reports.count(), 0u);
}

// Unlike the serial, the parallel answers a second Play with an error. The single play of a shows
// that the run under way was not restarted.
TEST_F(ActParallelTest, SecondPlayWhilePlayingLogsAndIsIgnored) {
    auto parallel = std::make_shared<ActParallel>();
    auto a = probe();
    parallel->AddChildAct(a);
    parallel->Play();
    engine::log::Capture log;
    parallel->Play();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"行为正在播放中"});
    steps(3);
    EXPECT_EQ(a->record().playFrames.size(), 1u);
}

// b needs 0.1 s, or 3 frames, so ten steps carry each run to its end. The second report depends on
// the new Play forgetting which children had finished in the first run.
TEST_F(ActParallelTest, PlayedAgainAfterItsFinishItRunsEveryChildAgain) {
    auto parallel = std::make_shared<ActParallel>();
    auto a = probe(0), b = probe(0.1);
    parallel->AddChildAct(std::vector<ActPtr>{a, b});
    parallel->SetFinishCallBack(reports.callBack());
    parallel->Play();
    steps(10);
    ASSERT_EQ(reports.count(), 1u);
    parallel->Play();
    steps(10);
    EXPECT_EQ(reports.count(), 2u);
    EXPECT_EQ(a->record().playFrames.size(), 2u);
    EXPECT_EQ(b->record().playFrames.size(), 2u);
}

// After 3 steps a is done and b is still within its 1 s. Stop goes to b alone and counts it at
// once, which brings the count to 2 without a finish report.
TEST_F(ActParallelTest, StopCountsUnfinishedChildrenAsDoneWithoutReporting) {
    auto parallel = std::make_shared<ActParallel>();
    auto a = probe(0), b = probe(1);
    parallel->AddChildAct(std::vector<ActPtr>{a, b});
    parallel->SetFinishCallBack(reports.callBack());
    parallel->Play();
    steps(3);
    parallel->Stop();
    EXPECT_EQ(a->record().stops, 0);
    EXPECT_EQ(b->record().stops, 1);
    EXPECT_EQ(parallel->FinishedChildCount(), 2u);
    EXPECT_FALSE(parallel->m_playing);
    steps(40);  // b's own run still ends, but its report is a duplicate now
    EXPECT_TRUE(b->IsFinished());
    EXPECT_EQ(reports.count(), 0u);
}

// Counted from Play, the parallel starts in frame 1, a and b in frame 2, b finishes in frame 14
// and the last probe plays in frame 15, well within the 40 steps.
TEST_F(ActParallelTest, NestedInASerialItReportsToItsParent) {
    auto serial = std::make_shared<ActSerial>();
    auto parallel = std::make_shared<ActParallel>();
    auto a = probe(0.2), b = probe(0.4), after = probe(0);
    parallel->AddChildAct(std::vector<ActPtr>{a, b});
    serial->AddChildAct(std::vector<ActPtr>{parallel, after});
    serial->SetFinishCallBack(reports.callBack());
    serial->Play();
    steps(40);
    ASSERT_EQ(after->record().playFrames.size(), 1u);
    // The parallel starts a frame after Play, its children a frame later; b runs 0.4 s (12 frames),
    // and the next child starts in the frame after b's report.
    EXPECT_EQ(after->record().playFrames[0], b->record().playFrames[0] + 13);
    EXPECT_EQ(reports.count(), 1u);
}

}  // namespace
