#pragma once

#include <functional>
#include <limits>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/tween/Easing.h"

namespace platform {

// How a looping tween starts its next loop: back at its start value, or played backwards from
// where it ended (sequences always restart).
enum class LoopType { Restart, Yoyo };

// Something that changes over time: a value tween, a jump or a sequence of them. Tweens are made
// by `Tweens` (or added to a `TweenEngine`), advanced on game time from the frame after they are
// made, and reached through a `TweenHandle`. The setters return the tween so they chain:
//
//     Tweens::scale(icon, {1, 1, 1}, 0.3f)->setEase(Ease::OutBounce).onComplete([] { ... });
//
// A tween linked to an object (value tweens are linked to their target) dies quietly once that
// object is destroyed: no setter, getter or callback of it runs again.
class Tween {
public:
    static constexpr int kInfinite = -1;

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    Tween& setEase(Ease ease);
    // Seconds to wait before the first loop; not repeated by the loops.
    Tween& setDelay(float seconds);
    // `count` plays in all (1 plays once), or kInfinite.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Runs on real frame time, so it plays on while the game is paused or hurried.
    Tween& setIndependentOfTimeScale(bool independent = true);
    // Dies quietly with this object.
    Tween& linkTo(Object& target);

    // When the first loop begins, after the delay.
    Tween& onStart(std::function<void()> callback);
    // After every change of the value.
    Tween& onUpdate(std::function<void()> callback);
    // At the end of every loop, the last one included.
    Tween& onLoopComplete(std::function<void()> callback);
    // When it has played all its loops (or was killed with completing).
    Tween& onComplete(std::function<void()> callback);
    // When it stops: true when it completed, false when it was killed without completing. Not
    // called when it dies with its linked object.
    Tween& onEnd(std::function<void(bool completed)> callback);

    // Still to play or playing; false once completed or killed.
    bool isRunning() const { return !finished_ && !killed_; }
    bool isComplete() const { return finished_; }
    // Stops the tween. With `complete`, it first jumps to its end (the end of the current loop
    // when looping for ever): end values set, remaining callbacks and completion run.
    void kill(bool complete = false);

    Ease ease() const { return ease_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    bool independentOfTimeScale() const { return independent_; }
    int completedLoops() const { return completedLoops_; }
    // Seconds of one loop.
    virtual float loopDuration() const = 0;
    // Delay plus all loops; infinite when looping for ever.
    double totalDuration() const;

protected:
    // Takes the start values; called once, when the first loop begins.
    virtual void capture() {}
    // Shows the tween `loopSeconds` into the current loop (0 .. loopDuration()).
    virtual void apply(float loopSeconds) = 0;
    // Gets ready to play again from its start (a sequence replaying its steps).
    virtual void restart() { apply(0.0f); }
    // Whether yoyo loops can play it backwards; those that cannot restart instead.
    virtual bool canPlayBackwards() const { return true; }

    // Progress through the current loop, reversed on the way back of a yoyo loop.
    float linearProgress(float loopSeconds) const;
    float easedProgress(float loopSeconds) const;
    // False once the linked object is gone.
    bool linkAlive() const { return !linked_ || link_.alive(); }
    // Dies without another call into anything.
    void loseTarget();
    bool targetLost() const { return targetLost_; }
    bool captured() const { return captured_; }

    // Runs a callback, logging instead of passing on what it throws.
    static void call(const std::function<void()>& callback);

private:
    friend class Sequence;
    friend class TweenEngine;

    // Brings the tween to `seconds` after it was begun (its delay included). Times only grow,
    // except through `replay`.
    void goTo(double seconds);
    // Ready to play again from the start, values back at their start (sequence loops).
    void replay();
    void finish();

    Ease ease_ = Easing::kDefault;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool independent_ = false;
    bool linked_ = false;
    Ref<Object> link_;

    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onLoopComplete_;
    std::function<void()> onComplete_;
    std::function<void(bool)> onEnd_;

    bool begun_ = false;
    bool captured_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool targetLost_ = false;
    int completedLoops_ = 0;

    // Owned by a sequence rather than by the engine.
    bool nested_ = false;
    // Given to the engine's update at least once.
    bool advanced_ = false;
    double elapsed_ = 0.0;
};

}  // namespace platform
