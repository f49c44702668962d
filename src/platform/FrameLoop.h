#pragma once

#include "platform/FramePacer.h"
#include "platform/IdleThrottle.h"

namespace platform {

class Engine;

// The real-time frame loop of a window, with the window left to `Io`: runs a frame, then waits
// for the next one, paced to the target frame rate (FramePacer) or, on a still and untouched
// screen, for input or the engine's next due change (IdleThrottle). A frame after such a sleep
// counts as one ordinary frame; the rest of the sleep moves the clocks on (Engine::skipTime).
// Tests drive it on a simulated clock.
class FrameLoop {
public:
    class Io {
    public:
        virtual ~Io() = default;
        // Seconds on a steady clock.
        virtual double now() = 0;
        // Takes in the queued events; false when the window was closed. `touched` when any input
        // or window event came, `exposed` when the window lost what it showed.
        virtual bool pump(bool& touched, bool& exposed) = 0;
        // Shows the frame just run; false when it showed the same as the last one (nothing drawn).
        virtual bool present(bool exposed) = 0;
        // Waits until `deadline` or the first event, whichever comes first; true for an event.
        virtual bool waitForEvent(double deadline) = 0;
        // Sleeps until `deadline`; events do not end it.
        virtual void sleepUntil(double deadline) = 0;
    };

    FrameLoop(Engine& engine, Io& io) : engine_(&engine), io_(&io) {}

    // Runs one frame and waits until the next is due; false when the window was closed.
    bool runFrame();

    const IdleThrottle& throttle() const { return throttle_; }

private:
    Engine* engine_;
    Io* io_;
    FramePacer pacer_;
    IdleThrottle throttle_;
    double previous_ = 0.0;
    bool started_ = false;
    bool slept_ = false;  // the wait before this frame was an idle one
};

}  // namespace platform
