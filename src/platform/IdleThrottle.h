#pragma once

#include <algorithm>

namespace platform {

// Lowers a window's frame rate while the picture stays the same and nobody touches the screen,
// so that a tablet left on a menu does not drain its battery; any change or touch brings the full
// rate back at once (for a second after a touch, for a moment after a change of its own). Game
// time still follows real time (frames just come further apart).
class IdleThrottle {
public:
    static constexpr int kIdleFramesPerSecond = 15;
    // How long the picture must stay the same, untouched, before the rate drops.
    static constexpr double kStillSecondsBeforeIdle = 1.0;
    // After the picture changed by itself (a blink, a wiggle) while idle, with no touch: a short
    // moment of life should cost its own frames and not a second more.
    static constexpr double kStillSecondsAfterMoment = 0.25;

    // The rate to pace the next frame to.
    int framesPerSecond(int target) const {
        return idle() ? std::min(target, kIdleFramesPerSecond) : target;
    }
    bool idle() const { return stillSeconds_ >= hold_; }

    // A frame of `seconds` ran; `changed` when it drew something new, `touched` when any input or
    // window event came in.
    void frameDone(double seconds, bool changed, bool touched) {
        if (touched) {
            hold_ = kStillSecondsBeforeIdle;
        } else if (changed && idle()) {
            hold_ = kStillSecondsAfterMoment;
        }
        stillSeconds_ = changed || touched ? 0.0 : stillSeconds_ + seconds;
    }
    // Something happened while waiting for the next frame.
    void wake() {
        stillSeconds_ = 0.0;
        hold_ = kStillSecondsBeforeIdle;
    }

private:
    double stillSeconds_ = 0.0;
    double hold_ = kStillSecondsBeforeIdle;
};

}  // namespace platform
