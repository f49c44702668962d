/*
 * Runs a tween through its delay, loops, callbacks and end. `goTo` receives the total time since
 * the start, captures the start values once, calls the virtual `apply` for the current loop and
 * closes the loops that are over. Callbacks may kill the tween, so `isRunning()` is asked again
 * between steps.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? kInfinite : (count == 0 ? 1 : count);
    loopType_ = type;
    return *this;
}

Tween& Tween::setIndependentOfTimeScale(bool independent) {
    independent_ = independent;
    return *this;
}

Tween& Tween::linkTo(Object& target) {
    // Kept apart from `link_` so that a tween that was never linked is not taken for one whose
    // object is gone.
    linked_ = true;
    link_ = Ref<Object>(target);
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onLoopComplete(std::function<void()> callback) {
    onLoopComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::onEnd(std::function<void(bool)> callback) {
    onEnd_ = std::move(callback);
    return *this;
}

double Tween::totalDuration() const {
    if (loops_ == kInfinite) {
        return std::numeric_limits<double>::infinity();
    }
    // A delay of 0.5 s and 3 loops of 2 s make 6.5 s.
    return static_cast<double>(delay_) + static_cast<double>(loops_) * loopDuration();
}

void Tween::kill(bool complete) {
    if (!isRunning()) {
        return;
    }
    if (complete) {
        if (loops_ == kInfinite) {
            // Gives an endless tween an end for `goTo` to reach: after 3 finished loops it becomes
            // a tween of 4.
            loops_ = completedLoops_ + 1;
        }
        goTo(totalDuration());
        if (isRunning()) {  // a zero-length loop plays one loop per call
            finish();
        }
        return;
    }
    killed_ = true;
    if (onEnd_) {
        // Calls a copy, so a callback that sets a new `onEnd` does not destroy the function being
        // run.
        const auto onEnd = onEnd_;
        call([&onEnd] { onEnd(false); });
    }
}

float Tween::linearProgress(float loopSeconds) const {
    const float duration = loopDuration();
    float progress = duration > 0.0f ? loopSeconds / duration : 1.0f;
    if (progress > 1.0f) {
        progress = 1.0f;
    }
    // Odd loops run backwards: a quarter into the second loop the progress is 0.75. Easing is
    // applied after this, so the way back retraces the same curve.
    if (loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1) {
        progress = 1.0f - progress;
    }
    return progress;
}

float Tween::easedProgress(float loopSeconds) const {
    return Easing::evaluate(ease_, linearProgress(loopSeconds));
}

void Tween::loseTarget() {
    killed_ = true;
    // Lets a parent sequence tell this from a plain kill: a lost target ends the sequence, a
    // killed step is passed over.
    targetLost_ = true;
}

void Tween::call(const std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // Caught here so that a throwing callback does not cut short the bookkeeping in `goTo`.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::error(std::string("A tween callback failed: ") + e.what());
    } catch (...) {
        Log::error("A tween callback failed.");
    }
}

void Tween::goTo(double seconds) {
    if (!isRunning()) {
        return;
    }
    if (!linkAlive()) {
        loseTarget();
        return;
    }
    // Nothing is captured during the delay, so the start values are those found when it ends.
    if (seconds < delay_) {
        return;
    }
    if (!begun_) {
        begun_ = true;
        // `captured_` survives `replay`, so a replay reuses the first start values instead of
        // reading a target that has already moved.
        if (!captured_) {
            captured_ = true;
            capture();
        }
        call(onStart_);
    }
    const double duration = loopDuration();
    const double played = seconds - delay_;
    // One call may close several loops: with 1 s loops and no delay, going from 0.5 to 2.25 shows
    // the ends of two loops and then 0.25 of the third.
    while (isRunning()) {
        const double loopStart = completedLoops_ * duration;
        if (duration > 0.0 && played < loopStart + duration) {
            apply(static_cast<float>(played - loopStart));
            if (isRunning()) {
                call(onUpdate_);
            }
            return;
        }
        apply(static_cast<float>(duration));
        if (!isRunning()) {
            return;
        }
        call(onUpdate_);
        ++completedLoops_;
        if (isRunning()) {
            call(onLoopComplete_);
        }
        if (!isRunning()) {
            return;
        }
        if (loops_ != kInfinite && completedLoops_ >= loops_) {
            finish();
            return;
        }
        // A yoyo loop carries on from where the last one ended, so it needs no reset.
        if (loopType_ == LoopType::Restart || !canPlayBackwards()) {
            restart();
        }
        if (duration <= 0.0) {
            return;  // a zero-length loop plays once per frame, not endlessly
        }
    }
}

void Tween::replay() {
    // A tween that never captured has changed nothing to put back, and a killed one stays dead.
    if (!captured_ || killed_) {
        return;
    }
    begun_ = false;
    finished_ = false;
    // Must be zeroed before `restart`: an odd count would make a yoyo tween show its end value at
    // time 0.
    completedLoops_ = 0;
    if (linkAlive()) {
        restart();
    }
}

void Tween::finish() {
    // Set before the callbacks, so they see the tween as complete and a `kill` from inside them
    // does nothing.
    finished_ = true;
    call(onComplete_);
    if (onEnd_) {
        const auto onEnd = onEnd_;
        call([&onEnd] { onEnd(true); });
    }
}

}  // namespace platform
