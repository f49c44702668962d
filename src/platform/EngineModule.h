#pragma once

namespace platform {

// A subsystem that the engine drives at fixed points of every frame (physics, drawing, tweens,
// audio). See docs/ARCHITECTURE.md for where each hook falls in the frame.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // After the frame's pointer events took effect, before any handler of the frame runs (the
    // interface marks the presses it takes here, so every holder sees the same marks).
    virtual void afterInput() {}
    // After the components' physics ticks of each fixed step.
    virtual void physicsStep(float /*fixedSeconds*/) {}
    // After the frame ticks and the routines, before the late ticks.
    virtual void afterTick(float /*deltaSeconds*/) {}
    // After the late ticks: draw the frame.
    virtual void render() {}
    // After end-of-frame routines, before deferred destruction and scene changes.
    virtual void endOfFrame() {}
    // The application went to the background (true) or came back (false), before the
    // components hear it: what must not be lost if the system ends it there is saved now.
    virtual void applicationPaused(bool /*paused*/) {}
};

}  // namespace platform
