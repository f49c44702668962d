#pragma once

#include <cstdint>

namespace platform {

// The clock of one engine. Game time is scaled by the time scale (0 pauses it); unscaled time is
// real time (fixed steps in a headless run). Times are seconds.
class Time {
public:
    // Seconds of game time this frame; inside a physics tick, the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Seconds of real time this frame.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time since the engine started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Game time since the active scene was loaded.
    double timeSinceSceneLoad() const { return time_ - sceneLoadTime_; }
    // Frames begun so far; 1 during the first frame.
    std::uint64_t frameCount() const { return frameCount_; }
    // Game time skipped just before this frame (see `skip`), 0 in an ordinary frame: what a
    // clock that sums frame times must add to keep up with `time`.
    double skippedBeforeFrame() const { return skippedBeforeFrame_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Physics runs in steps of this many seconds of game time (usually 0.02).
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    // The most physics steps one frame may take; time beyond it is dropped, so a slow frame or a
    // large time scale cannot snowball.
    int maxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }
    void setMaxPhysicsStepsPerFrame(int steps) { maxPhysicsSteps_ = steps < 1 ? 1 : steps; }

    // Frames per second the window driver paces to; 0 or less means the default 60.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int effectiveFrameRate() const { return targetFrameRate_ > 0 ? targetFrameRate_ : 60; }

    // The longest real frame time used; a longer stall counts as this much.
    static constexpr float kMaxFrameSeconds = 0.1f;

    // Driven by the engine.
    void beginFrame(float unscaledSeconds);
    // Real time that passed with no frame (the loop slept on a still screen): the clocks move on,
    // so timed waits end on time, but no frame time or physics time is owed for it.
    void skip(double unscaledSeconds);
    // How many physics steps this frame takes, consuming the accumulated game time.
    int takePhysicsSteps();
    void setInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }
    void markSceneLoaded() { sceneLoadTime_ = time_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double sceneLoadTime_ = 0.0;
    double physicsAccumulator_ = 0.0;
    double skipped_ = 0.0;  // since the last frame began
    double skippedBeforeFrame_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    int maxPhysicsSteps_ = 16;
    int targetFrameRate_ = 60;
    bool inPhysicsStep_ = false;
};

}  // namespace platform
