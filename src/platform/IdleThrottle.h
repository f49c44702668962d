#pragma once

#include <algorithm>
#include <limits>

namespace platform {

// Decides how long a window's loop may sleep while the picture stays the same and nobody touches
// the screen, so that a tablet left on a menu does not drain its battery. After a second of
// still, untouched frames the loop stops running frames at all: it waits for input until the
// engine's next known change is due (a routine's timed wait, an animation's next picture), at
// the latest `kLongestSleepSeconds` later. A touch brings the full rate back at once, for a
// second. A picture that changed with nothing due is watched at `kIdleFramesPerSecond` for a
// moment; only a run of such changes (something moving on its own), or a change while the
// engine has work every frame (a tween), brings the full rate back, and then only until a
// moment after it stops. Game time still follows real time (see Engine::skipTime).
class IdleThrottle {
public:
    static constexpr int kIdleFramesPerSecond = 15;
    // How long the picture must stay the same, untouched, before the rate drops.
    static constexpr double kStillSecondsBeforeIdle = 1.0;
    // The same after the picture began moving on its own while idle; also how long a change
    // nobody announced is watched at the idle rate.
    static constexpr double kStillSecondsAfterMoment = 0.25;
    // Changed idle frames in a row, none of them due, that mean something moves on its own.
    static constexpr int kChangesInARowToWake = 4;
    // With nothing due, a look this often still sees a change nobody announced (a component
    // counting time in its own tick).
    static constexpr double kLongestSleepSeconds = 1.0;
    // Wakes for a due change come this much after it, so that rounding never wakes a frame
    // early, before the change.
    static constexpr double kDueSlackSeconds = 1e-4;

    static constexpr double kNothingDue = std::numeric_limits<double>::infinity();

    // The rate to pace the next frame to while not idle.
    int framesPerSecond(int target) const {
        return idle() ? std::min(target, kIdleFramesPerSecond) : target;
    }
    bool idle() const { return stillSeconds_ >= hold_; }

    // A frame of `seconds` ran; `changed` when it drew something new, `touched` when any input or
    // window event came in; `secondsUntilDue` is the engine's (Engine::secondsUntilDue).
    void frameDone(double seconds, bool changed, bool touched, double secondsUntilDue) {
        due_ = secondsUntilDue;
        const bool wasDue = dueWake_;
        dueWake_ = false;
        if (touched) {
            wake();
            return;
        }
        if (idle()) {
            // Only a change nobody announced is watched for more: an announced one (an
            // animation's next picture) comes with its own next wake.
            sinceChange_ = changed && !wasDue ? 0.0 : sinceChange_ + seconds;
            // A change that came when due was announced; one that comes while the engine works
            // every frame, or a run of unannounced ones, is something moving.
            changesInARow_ = changed && !wasDue ? changesInARow_ + 1 : 0;
            if ((changed && secondsUntilDue <= 0.0) || changesInARow_ >= kChangesInARowToWake) {
                changesInARow_ = 0;
                stillSeconds_ = 0.0;
                hold_ = kStillSecondsAfterMoment;
            } else if (!changed) {
                stillSeconds_ += seconds;
            }
            return;
        }
        stillSeconds_ = changed ? 0.0 : stillSeconds_ + seconds;
        // A moment just after the full rate ends is watched like any other change.
        sinceChange_ = changed ? 0.0 : sinceChange_ + seconds;
    }

    // While idle, how long after the frame just done the loop may wait for input before it runs
    // the next one (never less than a period of `target`).
    double secondsToWait(int target) {
        const double period = 1.0 / static_cast<double>(target > 0 ? target : 60);
        const bool watching = due_ <= 0.0 || sinceChange_ < kStillSecondsAfterMoment;
        const double limit = watching ? 1.0 / kIdleFramesPerSecond : kLongestSleepSeconds;
        dueWake_ = due_ > 0.0 && due_ <= limit;
        const double wait = dueWake_ ? due_ + kDueSlackSeconds : limit;
        return std::max(wait, period);
    }

    // Something happened while waiting for the next frame.
    void wake() {
        stillSeconds_ = 0.0;
        hold_ = kStillSecondsBeforeIdle;
        changesInARow_ = 0;
        dueWake_ = false;
    }

private:
    double stillSeconds_ = 0.0;
    double hold_ = kStillSecondsBeforeIdle;
    double sinceChange_ = kStillSecondsAfterMoment;
    double due_ = 0.0;
    bool dueWake_ = false;  // the frame about to run was planned for a due change
    int changesInARow_ = 0;
};

}  // namespace platform
