#pragma once

#include <algorithm>

namespace platform {

// Lowers a window's frame rate while the picture stays the same and nobody touches the screen,
// so that a tablet left on a menu does not drain its battery; any change or touch brings the full
// rate back at once. Game time still follows real time (frames just come further apart).
class IdleThrottle {
public:
    static constexpr int kIdleFramesPerSecond = 15;
    // How long the picture must stay the same, untouched, before the rate drops.
    static constexpr double kStillSecondsBeforeIdle = 1.0;

    // The rate to pace the next frame to.
    int framesPerSecond(int target) const {
        return idle() ? std::min(target, kIdleFramesPerSecond) : target;
    }
    bool idle() const { return stillSeconds_ >= kStillSecondsBeforeIdle; }

    // A frame of `seconds` ran; `changed` when it drew something new, `touched` when any input or
    // window event came in.
    void frameDone(double seconds, bool changed, bool touched) {
        stillSeconds_ = changed || touched ? 0.0 : stillSeconds_ + seconds;
    }
    // Something happened while waiting for the next frame.
    void wake() { stillSeconds_ = 0.0; }

private:
    double stillSeconds_ = 0.0;
};

}  // namespace platform
