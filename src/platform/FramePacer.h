#pragma once

#include <functional>

namespace platform {

// Paces a real-time frame loop to a target frame rate by sleeping, never by spinning. Frames
// are due on a fixed beat of one period, so rounding a sleep up to whole milliseconds does not
// slow the rate down, and no more frames run than the rate allows, however cheap they are or
// whatever input arrives meanwhile (a touch waits at most one frame). After a frame that overran
// its period the beat starts again from now: late frames are not made up with a burst.
//
// Times are seconds on any steady clock; the clock and the sleep are given, so the pacing can
// be checked without real time.
class FramePacer {
public:
    using Clock = std::function<double()>;
    // Sleeps about this many milliseconds (at least 1); may return earlier.
    using Sleep = std::function<void(int milliseconds)>;

    // A new frame starts now; the next one is due one period of `framesPerSecond` later.
    void frameStarted(double now, int framesPerSecond);
    // Whole milliseconds until the next frame is due, rounded up; 0 when it is due.
    int millisecondsToWait(double now) const;
    // Sleeps until the next frame is due.
    void waitForNextFrame(const Clock& clock, const Sleep& sleep) const;

    // The next frame starts a new beat from its own start (it was woken early on purpose).
    void resync() { started_ = false; }

    double nextFrameDue() const { return due_; }

private:
    double due_ = 0.0;
    bool started_ = false;
};

}  // namespace platform
