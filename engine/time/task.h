#pragma once
// Stepwise tasks as C++20 coroutines. A task is a function returning Task that suspends on waits:
//   co_await WaitSeconds{0.6};      scaled game time; resumes in the first later frame due
//   co_await WaitNextFrame{};       resumes in the next frame, with the delayed calls
//   co_await WaitEndOfFrame{};      resumes after this frame's after-updates callbacks
//   co_await WaitUntil{operation};  resumes in the first frame in which the operation is done
// Tasks are started by a component (Component::startTask) and belong to it: the task scheduler stops
// them when the component is destroyed, and a stopped task's frame is destroyed without resuming.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine::time {

class TaskScheduler;
using TaskId = uint64_t;

// Something that completes in the background (a scene load, a web request).
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool isDone() const = 0;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct TaskWait {
    WaitKind kind = WaitKind::None;
    double due = 0;
    uint64_t frame = 0;  // frameCount when the wait began
    std::shared_ptr<const Operation> operation;
    std::function<bool()> condition;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        TaskScheduler* scheduler = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
// Reads the clock of the scheduler that runs the awaiting task.
void beginWait(Task::promise_type& promise, TaskWait wait);
}  // namespace detail

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::beginWait(h.promise(), {WaitKind::Seconds, seconds, 0, nullptr, {}});
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::beginWait(h.promise(), {WaitKind::NextFrame, 0, 0, nullptr, {}});
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::beginWait(h.promise(), {WaitKind::EndOfFrame, 0, 0, nullptr, {}});
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::shared_ptr<const Operation> operation;
    std::function<bool()> condition;
    explicit WaitUntil(std::shared_ptr<const Operation> op) : operation(std::move(op)) {}
    explicit WaitUntil(std::function<bool()> cond) : condition(std::move(cond)) {}
    bool await_ready() const { return operation ? operation->isDone() : (!condition || condition()); }
    void await_suspend(Task::Handle h) const {
        detail::beginWait(h.promise(), {WaitKind::Until, 0, 0, operation, condition});
    }
    void await_resume() const noexcept {}
};

}  // namespace engine::time
