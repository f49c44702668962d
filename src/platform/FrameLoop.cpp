#include "platform/FrameLoop.h"

#include "platform/Engine.h"

namespace platform {

bool FrameLoop::runFrame() {
    const double frameStart = io_->now();
    const double elapsed = started_ ? frameStart - previous_ : 0.0;
    previous_ = frameStart;
    started_ = true;
    const int target = engine_->time().effectiveFrameRate();
    pacer_.frameStarted(frameStart, throttle_.framesPerSecond(target));

    bool touched = false;
    bool exposed = false;
    if (!io_->pump(touched, exposed)) {
        return false;
    }
    const double period = 1.0 / static_cast<double>(target);
    double frameSeconds = elapsed;
    if (slept_ && elapsed > Time::kMaxFrameSeconds) {
        // A long sleep is not a stall: the clocks catch up with it, and the frame is an ordinary
        // one. A short one (an animation's next picture) is a frame of its own length.
        engine_->skipTime(elapsed - period);
        frameSeconds = period;
    }
    engine_->step(static_cast<float>(frameSeconds));
    const bool changed = io_->present(exposed);
    const bool wasIdle = throttle_.idle();
    throttle_.frameDone(elapsed, changed, touched, engine_->secondsUntilDue());

    if (wasIdle && !throttle_.idle()) {
        // Something began moving: its next frame comes one full-rate period after this one.
        pacer_.resync();
        pacer_.frameStarted(frameStart, target);
    }
    slept_ = throttle_.idle();
    if (slept_) {
        // The first touch or window event ends the wait and starts a new beat at the full rate.
        const double deadline = io_->now() + throttle_.secondsToWait(target);
        if (io_->waitForEvent(deadline)) {
            throttle_.wake();
            pacer_.resync();
        }
    } else {
        // Input does not end this sleep: a stream of touch or mouse events would otherwise run
        // frames as fast as they come. It waits for the next frame, at most one period.
        io_->sleepUntil(pacer_.nextFrameDue());
    }
    return true;
}

}  // namespace platform
