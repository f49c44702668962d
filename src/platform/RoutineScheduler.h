#pragma once

#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class Component;
class Time;

// Runs the routines of one engine: starts, stops and resumes them at the points of the frame
// where their waits end.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(&time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine now up to its first wait (or, if it was stopped, from after the wait it was
    // in).
    void start(const std::shared_ptr<RoutineState>& routine, Component& owner);
    // Abandons the routine's current wait; it keeps its place for a later start.
    void stop(const std::shared_ptr<RoutineState>& routine);
    void stopAllOwnedBy(const Component& owner);

    // Resumes routines whose next-frame, seconds or condition waits have ended.
    void resumeFrameWaits();
    void resumeEndOfFrame();

    std::size_t runningCount() const;
    // Real seconds until the first wait ends by the clock: 0 when a routine waits for a frame or
    // a condition (checked every frame), infinity when none waits at all.
    double secondsUntilDue() const;
    const Time& time() const { return *time_; }

    // Called by awaiters.
    void suspend(RoutineState& routine, RoutineWait wait, double seconds,
                 std::function<bool()> condition);
    // Starts `child` as a step of `parent`; true if the parent must wait for it.
    bool startChild(const std::shared_ptr<RoutineState>& parent,
                    const std::shared_ptr<RoutineState>& child);

private:
    void resume(const std::shared_ptr<RoutineState>& routine);
    bool isDue(const RoutineState& routine) const;
    void compact();

    const Time* time_;
    std::vector<std::shared_ptr<RoutineState>> active_;
};

}  // namespace platform
