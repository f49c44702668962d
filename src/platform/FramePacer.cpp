#include "platform/FramePacer.h"

#include <cmath>

namespace platform {

void FramePacer::frameStarted(double now, int framesPerSecond) {
    const double period = 1.0 / static_cast<double>(framesPerSecond > 0 ? framesPerSecond : 60);
    // On the beat (or a little after it, as sleeps end late): keep the beat. Started a whole
    // period late or more, or the first frame: a new beat from now.
    if (started_ && now < due_ + period) {
        due_ += period;
    } else {
        due_ = now + period;
    }
    started_ = true;
}

int FramePacer::millisecondsToWait(double now) const {
    if (!started_ || now >= due_) {
        return 0;
    }
    // Up to a microsecond of rounding error in the clock's seconds does not cost a millisecond.
    return static_cast<int>(std::ceil((due_ - now) * 1000.0 - 1e-3));
}

void FramePacer::waitForNextFrame(const Clock& clock, const Sleep& sleep) const {
    for (int wait = millisecondsToWait(clock()); wait > 0; wait = millisecondsToWait(clock())) {
        sleep(wait);
    }
}

}  // namespace platform
