/*
 * Drives coroutines from the frame loop: a routine runs until it awaits, its wait is recorded
 * through `suspend` or `startChild`, and a later pass over `active_` resumes it once that wait has
 * ended. Frame, time and condition waits end in `resumeFrameWaits`, end-of-frame waits in
 * `resumeEndOfFrame`, and a parent goes on when its child finishes inside `resume`. Stopping a
 * routine leaves its entry in `active_`, which `compact` clears at the end of a pass.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace platform {

// The state owns the coroutine frame, so dropping the last reference to the state destroys the
// frame and the locals still alive in it.
RoutineState::~RoutineState() {
    if (handle) {
        handle.destroy();
    }
}

Routine Routine::promise_type::get_return_object() {
    auto routineState = std::make_shared<RoutineState>();
    routineState->handle = Handle::from_promise(*this);
    // The promise keeps a plain pointer because it lives inside the frame the state owns; a shared
    // one would keep both alive forever.
    state = routineState.get();
    return Routine(std::move(routineState));
}

bool Routine::ChildAwaiter::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    if (parent->scheduler == nullptr) {
        return false;
    }
    return parent->scheduler->startChild(parent->shared_from_this(), child);
}

void suspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds,
                    std::function<bool()> condition) {
    RoutineState* state = handle.promise().state;
    if (state->scheduler != nullptr) {
        state->scheduler->suspend(*state, wait, seconds, std::move(condition));
    }
}

void RoutineScheduler::start(const std::shared_ptr<RoutineState>& routine, Component& owner) {
    if (!routine || routine->done) {
        return;
    }
    if (routine->scheduled || routine->resuming) {
        Log::warning("Routine of \"" + owner.name() + "\" is already running");
        return;
    }
    routine->scheduler = this;
    routine->owner = Ref<Component>(owner);
    routine->scheduled = true;
    routine->wait = RoutineWait::None;
    // A routine stopped since the last `compact` may still be listed, and a second entry would
    // have it visited twice.
    if (std::find(active_.begin(), active_.end(), routine) == active_.end()) {
        active_.push_back(routine);
    }
    resume(routine);
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& routine) {
    if (!routine) {
        return;
    }
    // The frame stays suspended where it was and only the bookkeeping goes. A child is stopped
    // too, and a restarted parent no longer waits for it.
    routine->scheduled = false;
    routine->wait = RoutineWait::None;
    routine->condition = nullptr;
    if (routine->child) {
        stop(routine->child);
        routine->child.reset();
    }
}

void RoutineScheduler::stopAllOwnedBy(const Component& owner) {
    // Copy first: stopping may drop the last owner of a frame whose locals run destructors.
    const std::vector<std::shared_ptr<RoutineState>> all = active_;
    for (const auto& routine : all) {
        if (routine->scheduled && routine->owner.get() == &owner) {
            stop(routine);
        }
    }
}

void RoutineScheduler::suspend(RoutineState& routine, RoutineWait wait, double seconds,
                               std::function<bool()> condition) {
    routine.wait = wait;
    // The frame number keeps a time, condition or next-frame wait from ending in the frame it
    // began: 0 seconds begun in frame 10 ends in frame 11 at the earliest.
    routine.suspendFrame = time_->frameCount();
    routine.condition = std::move(condition);
    if (wait == RoutineWait::GameSeconds) {
        routine.wakeTime = time_->time() + seconds;
    } else if (wait == RoutineWait::RealSeconds) {
        routine.wakeTime = time_->unscaledTime() + seconds;
    }
}

bool RoutineScheduler::startChild(const std::shared_ptr<RoutineState>& parent,
                                  const std::shared_ptr<RoutineState>& child) {
    if (!child || child->done) {
        return false;
    }
    Component* owner = parent->owner.get();
    if (owner == nullptr || child->scheduled || child->resuming) {
        Log::warning("A routine can only await a routine that is not running");
        return false;
    }
    // Set before `start`, because the child may run to its end inside that call and look at its
    // parent there.
    parent->wait = RoutineWait::Child;
    parent->child = child;
    child->parent = parent;
    start(child, *owner);
    if (child->done) {
        parent->wait = RoutineWait::None;
        parent->child.reset();
        return false;
    }
    return true;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& routine) {
    // Held here so that the frame outlives a stop or a destroyed owner while it runs.
    const std::shared_ptr<RoutineState> keepAlive = routine;
    // Cleared first, since the coroutine records its next wait while the handle runs; clearing
    // afterwards would erase it.
    routine->wait = RoutineWait::None;
    routine->condition = nullptr;
    routine->resuming = true;
    routine->handle.resume();
    routine->resuming = false;

    if (!routine->handle.done()) {
        return;
    }
    routine->done = true;
    routine->scheduled = false;
    // An exception ends here: it is rethrown only to read its message, then logged and cleared
    // before a waiting parent goes on.
    if (routine->error) {
        const Component* owner = routine->owner.get();
        const std::string where = owner != nullptr ? " of \"" + owner->name() + "\"" : "";
        try {
            std::rethrow_exception(routine->error);
        } catch (const std::exception& e) {
            Log::error("Routine" + where + " failed: " + e.what());
        } catch (...) {
            Log::error("Routine" + where + " failed");
        }
        routine->error = nullptr;
    }
    const std::shared_ptr<RoutineState> parent = routine->parent.lock();
    // A parent that was stopped has let go of its child, so the child's end does not wake it.
    if (parent && parent->child == routine) {
        parent->child.reset();
        // A parent still inside its own step (starting this child) goes on by itself.
        if (parent->scheduled && !parent->resuming && parent->wait == RoutineWait::Child) {
            resume(parent);
        }
    }
}

// The later-frame test comes first, so a condition is not called in the frame its wait began.
// End-of-frame and child waits give false because `resumeEndOfFrame` and the child's own `resume`
// end them.
bool RoutineScheduler::isDue(const RoutineState& routine) const {
    const bool laterFrame = time_->frameCount() > routine.suspendFrame;
    switch (routine.wait) {
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::GameSeconds:
            return laterFrame && time_->time() >= routine.wakeTime;
        case RoutineWait::RealSeconds:
            return laterFrame && time_->unscaledTime() >= routine.wakeTime;
        case RoutineWait::Until:
            return laterFrame && (!routine.condition || routine.condition());
        case RoutineWait::None:
        case RoutineWait::EndOfFrame:
        case RoutineWait::Child:
            break;
    }
    return false;
}

double RoutineScheduler::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& routine : active_) {
        if (!routine->scheduled || routine->done) {
            continue;
        }
        switch (routine->wait) {
            case RoutineWait::NextFrame:
            case RoutineWait::Until:
            case RoutineWait::EndOfFrame:
                return 0.0;
            case RoutineWait::GameSeconds:
                // Game time stands still while paused: such a wait ends only after a change.
                if (time_->timeScale() > 0.0f) {
                    // Game seconds left become real seconds: waking at 10 with the clock at 9 and
                    // a time scale of 0.5 takes (10 - 9) / 0.5 = 2 real seconds.
                    due = std::min(due, (routine->wakeTime - time_->time()) /
                                            static_cast<double>(time_->timeScale()));
                }
                break;
            case RoutineWait::RealSeconds:
                due = std::min(due, routine->wakeTime - time_->unscaledTime());
                break;
            case RoutineWait::None:
            case RoutineWait::Child:
                break;
        }
    }
    return std::max(due, 0.0);
}

void RoutineScheduler::resumeFrameWaits() {
    // A resumed routine may start others, which grows `active_` and could invalidate a loop over
    // it; the copy also leaves newly listed routines for a later pass.
    const std::vector<std::shared_ptr<RoutineState>> snapshot = active_;
    for (const auto& routine : snapshot) {
        // Checked at each turn because a routine resumed earlier in this loop may have stopped
        // this one.
        if (!routine->scheduled || routine->resuming) {
            continue;
        }
        if (!routine->owner) {
            stop(routine);
            continue;
        }
        if (isDue(*routine)) {
            resume(routine);
        }
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::vector<std::shared_ptr<RoutineState>> snapshot = active_;
    for (const auto& routine : snapshot) {
        if (routine->scheduled && !routine->resuming && routine->wait == RoutineWait::EndOfFrame) {
            if (routine->owner) {
                resume(routine);
            } else {
                stop(routine);
            }
        }
    }
    compact();
}

// Stopped and finished routines stay listed until the next `compact`, so the list's size would
// count too many.
std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        active_.begin(), active_.end(), [](const auto& r) { return r->scheduled && !r->done; }));
}

void RoutineScheduler::compact() {
    std::erase_if(active_, [](const auto& r) { return !r->scheduled || r->done; });
}

}  // namespace platform
