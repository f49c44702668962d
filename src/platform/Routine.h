#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/Ref.h"

namespace platform {

class Component;
class RoutineScheduler;

// What a suspended routine is waiting for.
enum class RoutineWait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Child };

// The shared state of one routine: its coroutine frame, its owner and its current wait.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0.0;
    std::uint64_t suspendFrame = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;  // the routine this one awaits
    std::weak_ptr<RoutineState> parent;   // the routine awaiting this one
    bool scheduled = false;               // started and not stopped since
    bool resuming = false;                // running right now
    bool done = false;
    std::exception_ptr error;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
};

// A timed routine: a coroutine that waits for frames, seconds or conditions between its steps.
//
// Calling a routine function only creates it; `Component::startRoutine` runs it up to its first
// wait, and the engine resumes it between frames. It belongs to the component that started it and
// stops when that component is disabled or destroyed. A stopped routine that is kept (copies share
// one routine) can be started again: it goes on with the step after the wait it was in.
//
// Write routines as member functions or free functions taking parameters by value, never as
// capturing lambdas.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    bool valid() const { return state_ != nullptr; }
    // Started and neither stopped nor finished.
    bool running() const { return state_ && state_->scheduled && !state_->done; }
    bool finished() const { return state_ && state_->done; }
    bool operator==(const Routine& other) const { return state_ == other.state_; }

    // Awaiting a routine runs it as a step of the awaiting one, which goes on when it finishes.
    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return !child || child->done; }
        bool await_suspend(Handle awaiting);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() const { return {state_}; }

    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

}  // namespace platform
