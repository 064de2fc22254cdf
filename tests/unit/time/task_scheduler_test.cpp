// The scheduler on its own clock: order of resumption, stops by id and by owner from outside and from
// inside a step, and tasks whose destruction stops others.
#include "engine/time/task_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::time::ClockMode;
using engine::time::FrameClock;
using engine::time::Task;
using engine::time::TaskId;
using engine::time::TaskScheduler;
using engine::time::WaitNextFrame;

using Log = std::vector<std::string>;

// Logs its name each frame, for ever.
Task ticker(Log* log, std::string name) {
    for (;;) {
        co_await WaitNextFrame{};
        log->push_back(name);
    }
}

// Stops another task in the step of every frame it runs, then goes on.
Task stopper(TaskScheduler* scheduler, const TaskId* target, Log* log) {
    for (;;) {
        co_await WaitNextFrame{};
        log->push_back("stopper");
        scheduler->stop(*target);
    }
}

// Stops its own owner's tasks, itself among them, in its first resumed step.
Task ownerStopper(TaskScheduler* scheduler, const void* owner, Log* log) {
    co_await WaitNextFrame{};
    log->push_back("owner stopper");
    scheduler->stopOwner(owner);
    co_await WaitNextFrame{};
    log->push_back("owner stopper resumed after its stop");
}

// Stops another task when its frame is destroyed.
struct StopOnDestroy {
    TaskScheduler* scheduler;
    const TaskId* target;
    ~StopOnDestroy() { scheduler->stop(*target); }
};

Task stopsWhenDestroyed(TaskScheduler* scheduler, const TaskId* target, Log* log, std::string name) {
    const StopOnDestroy guard{scheduler, target};
    for (;;) {
        co_await WaitNextFrame{};
        log->push_back(name);
    }
}

class TaskSchedulerTest : public testing::Test {
protected:
    Log frame() {
        log_.clear();
        clock_.beginFrame();
        scheduler_.resumeDue();
        return log_;
    }

    FrameClock clock_{ClockMode::Fixed};
    TaskScheduler scheduler_{clock_};
    Log log_;
    const int owners_[3] = {};
};

TEST_F(TaskSchedulerTest, TasksRunInStartOrderAfterOthersStopped) {
    std::vector<TaskId> ids;
    for (int i = 0; i < 6; ++i) {
        std::string name = "t";
        name += std::to_string(i);  // appended: GCC 12's release build misreads "t" + text as overlapping
        ids.push_back(scheduler_.start(ticker(&log_, name), &owners_[i % 2]));
    }
    EXPECT_EQ(frame(), (Log{"t0", "t1", "t2", "t3", "t4", "t5"}));
    scheduler_.stop(ids[2]);
    scheduler_.stopOwner(&owners_[1]);  // t1, t3, t5
    scheduler_.start(ticker(&log_, "t6"), &owners_[1]);
    EXPECT_EQ(frame(), (Log{"t0", "t4", "t6"}));
    EXPECT_EQ(scheduler_.runningCount(), 3u);
    EXPECT_EQ(scheduler_.runningCount(&owners_[0]), 2u);
    EXPECT_EQ(scheduler_.runningCount(&owners_[1]), 1u);
    EXPECT_EQ(scheduler_.runningCount(&owners_[2]), 0u);
}

TEST_F(TaskSchedulerTest, StoppingAnUnknownOrFinishedTaskChangesNothing) {
    const TaskId first = scheduler_.start(ticker(&log_, "a"), &owners_[0]);
    scheduler_.stop(first);
    scheduler_.stop(first);
    scheduler_.stop(first + 100);
    scheduler_.stop(0);
    scheduler_.stopOwner(&owners_[2]);
    const TaskId second = scheduler_.start(ticker(&log_, "b"), &owners_[0]);
    EXPECT_NE(second, first) << "ids are never reused";
    EXPECT_EQ(frame(), (Log{"b"}));
    EXPECT_EQ(scheduler_.runningCount(), 1u);
}

// A task stopped by an earlier one in the same pass is not resumed in it; one stopped by a later
// one has had its step already.
TEST_F(TaskSchedulerTest, AStepStopsTasksBeforeAndAfterIt) {
    TaskId before = 0, after = 0;
    before = scheduler_.start(ticker(&log_, "before"), &owners_[0]);
    scheduler_.start(stopper(&scheduler_, &before, &log_), &owners_[1]);
    scheduler_.start(stopper(&scheduler_, &after, &log_), &owners_[1]);
    after = scheduler_.start(ticker(&log_, "after"), &owners_[0]);
    EXPECT_EQ(frame(), (Log{"before", "stopper", "stopper"}));
    EXPECT_EQ(frame(), (Log{"stopper", "stopper"}));
    EXPECT_EQ(scheduler_.runningCount(&owners_[0]), 0u);
}

TEST_F(TaskSchedulerTest, ATaskThatStopsItsOwnerEndsWhenItSuspends) {
    scheduler_.start(ticker(&log_, "sibling before"), &owners_[0]);
    scheduler_.start(ownerStopper(&scheduler_, &owners_[0], &log_), &owners_[0]);
    scheduler_.start(ticker(&log_, "sibling after"), &owners_[0]);
    scheduler_.start(ticker(&log_, "other owner"), &owners_[1]);
    EXPECT_EQ(frame(), (Log{"sibling before", "owner stopper", "other owner"}));
    EXPECT_EQ(scheduler_.runningCount(&owners_[0]), 0u);
    EXPECT_EQ(frame(), (Log{"other owner"}));
}

// Destroying a task's frame runs its locals' destructors; one that stops a task of the same owner
// in the middle of stopping that owner leaves the scheduler whole.
TEST_F(TaskSchedulerTest, DestroyingATaskMayStopOthers) {
    TaskId second = 0, third = 0;
    scheduler_.start(stopsWhenDestroyed(&scheduler_, &third, &log_, "first"), &owners_[0]);
    second = scheduler_.start(ticker(&log_, "second"), &owners_[0]);
    third = scheduler_.start(ticker(&log_, "third"), &owners_[0]);
    scheduler_.start(stopsWhenDestroyed(&scheduler_, &second, &log_, "other owner"), &owners_[1]);
    scheduler_.stopOwner(&owners_[0]);
    EXPECT_EQ(frame(), (Log{"other owner"}));
    third = scheduler_.start(ticker(&log_, "third again"), &owners_[0]);
    scheduler_.stopOwner(&owners_[1]);  // its guard stops "second", long gone, and nothing else
    EXPECT_EQ(frame(), (Log{"third again"}));
}

// Many owners stopped one by one, in an order that leaves stopped entries all through the list.
TEST_F(TaskSchedulerTest, ManyStopsKeepTheRestInOrder) {
    constexpr int kTasks = 2000;
    std::vector<int> owners(kTasks);
    for (int i = 0; i < kTasks; ++i) scheduler_.start(ticker(&log_, std::to_string(i)), &owners[i]);
    for (int i = 0; i < kTasks; ++i)
        if (i % 3 != 0) scheduler_.stopOwner(&owners[i]);
    Log expected;
    for (int i = 0; i < kTasks; i += 3) expected.push_back(std::to_string(i));
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(scheduler_.runningCount(), expected.size());
}

}  // namespace
