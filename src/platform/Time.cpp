/*
 * Advances the real and scaled clocks frame by frame and hands out accumulated game time as fixed
 * physics steps.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

void Time::setFixedDeltaTime(float seconds) {
    // A step of zero would keep the loop in `takePhysicsSteps` from using up any time.
    fixedDeltaTime_ = std::max(seconds, 0.0001f);
}

void Time::beginFrame(float unscaledSeconds) {
    ++frameCount_;
    skippedBeforeFrame_ = skipped_;
    skipped_ = 0.0;
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameSeconds);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    physicsAccumulator_ += deltaTime_;
}

void Time::skip(double unscaledSeconds) {
    if (unscaledSeconds <= 0.0) {
        return;
    }
    unscaledTime_ += unscaledSeconds;
    time_ += unscaledSeconds * timeScale_;
    skipped_ += unscaledSeconds * timeScale_;
}

int Time::takePhysicsSteps() {
    // A hair of tolerance so that 0.04 s of frames gives two 0.02 s steps despite rounding.
    const double step = fixedDeltaTime_;
    int steps = 0;
    while (physicsAccumulator_ + 1e-7 >= step && steps < maxPhysicsSteps_) {
        physicsAccumulator_ -= step;
        ++steps;
    }
    if (steps == maxPhysicsSteps_) {
        // At the limit at most one step is carried over: with 0.5 s owed, 16 steps of 0.02 use
        // 0.32 and the remaining 0.18 is cut to 0.02.
        physicsAccumulator_ = std::min(physicsAccumulator_, step);
    }
    // The tolerance can take the last step slightly early and leave a tiny negative rest.
    physicsAccumulator_ = std::max(physicsAccumulator_, 0.0);
    return steps;
}

}  // namespace platform
