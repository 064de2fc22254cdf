/*
 * Holds the parts of a task that handle ownership and waiting: a Task destroys the coroutine frame
 * it still owns, and beginWait records in the promise what the task is suspended on.
 */
#include "engine/time/task.h"

#include <exception>

#include "engine/log/log.h"
#include "engine/time/task_scheduler.h"

namespace engine::time {

void Task::promise_type::unhandled_exception() {
    // No error crosses a frame: log it and let the task end.
    try {
        // Rethrown only to reach the exception's type and its text.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error(std::string("stepwise task ended by an exception: ") + e.what());
    } catch (...) {
        log::error("stepwise task ended by an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    // Without this check a self-move would destroy the frame it is meant to keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

namespace detail {
void beginWait(Task::promise_type& promise, TaskWait wait) {
    const FrameClock* clock = promise.scheduler ? &promise.scheduler->clock() : nullptr;
    wait.frame = clock ? clock->frameCount() : 0;
    // `due` arrives as a duration and becomes a moment: 0.6 at game time 2.0 is stored as 2.6.
    if (wait.kind == WaitKind::Seconds) wait.due = (clock ? clock->gameTime() : 0) + wait.due;
    promise.wait = std::move(wait);
}
}  // namespace detail

}  // namespace engine::time
