#pragma once

#include <functional>

#include "platform/Routine.h"

namespace platform {

// Marks the awaiting routine's wait; used by the awaitables below.
void suspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds,
                    std::function<bool()> condition);

// `co_await NextFrame{}`: go on in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

// `co_await EndOfFrame{}`: go on at the end of this frame, after drawing and layout.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

// `co_await WaitSeconds{0.5f}`: go on once this much game time has passed (held while paused).
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::GameSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// `co_await WaitRealSeconds{1}`: go on once this much real time has passed, paused or not.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// `co_await WaitUntil{[this] { return ready; }}`: go on in the first later frame where the
// condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        suspendRoutine(h, RoutineWait::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
