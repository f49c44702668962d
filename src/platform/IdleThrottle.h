#pragma once

#include <algorithm>

namespace platform {

// Lowers a window's frame rate while the picture stays the same and nobody touches the screen,
// so that a tablet left on a menu does not drain its battery. A touch brings the full rate back
// at once, for a second. A picture that changes by itself while idle (a blink, a glance) is drawn
// at the idle rate as long as its changes come a few at a time; only a run of changes (something
// moving on its own) brings the full rate back, and then only until a moment after it stops.
// Game time still follows real time (frames just come further apart).
class IdleThrottle {
public:
    static constexpr int kIdleFramesPerSecond = 15;
    // How long the picture must stay the same, untouched, before the rate drops.
    static constexpr double kStillSecondsBeforeIdle = 1.0;
    // The same after the picture began moving on its own while idle.
    static constexpr double kStillSecondsAfterMoment = 0.25;
    // Changed idle frames in a row that mean something moves on its own.
    static constexpr int kChangesInARowToWake = 4;

    // The rate to pace the next frame to.
    int framesPerSecond(int target) const {
        return idle() ? std::min(target, kIdleFramesPerSecond) : target;
    }
    bool idle() const { return stillSeconds_ >= hold_; }

    // A frame of `seconds` ran; `changed` when it drew something new, `touched` when any input or
    // window event came in.
    void frameDone(double seconds, bool changed, bool touched) {
        if (touched) {
            wake();
            return;
        }
        if (idle()) {
            changesInARow_ = changed ? changesInARow_ + 1 : 0;
            if (changesInARow_ >= kChangesInARowToWake) {
                changesInARow_ = 0;
                stillSeconds_ = 0.0;
                hold_ = kStillSecondsAfterMoment;
            } else if (!changed) {
                stillSeconds_ += seconds;
            }
            return;
        }
        stillSeconds_ = changed ? 0.0 : stillSeconds_ + seconds;
    }
    // Something happened while waiting for the next frame.
    void wake() {
        stillSeconds_ = 0.0;
        hold_ = kStillSecondsBeforeIdle;
        changesInARow_ = 0;
    }

private:
    double stillSeconds_ = 0.0;
    double hold_ = kStillSecondsBeforeIdle;
    int changesInARow_ = 0;
};

}  // namespace platform
