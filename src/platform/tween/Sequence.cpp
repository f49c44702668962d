/*
 * Lays child tweens and callbacks on a timeline and plays them. The building methods record steps
 * with a start time, while `apply` converts the sequence's time into each child's own time and
 * drives it through `goTo`. `restart` makes the steps ready for another loop.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

bool Sequence::adopt(const TweenHandle<Tween>& step, float at) {
    std::shared_ptr<Tween> tween = step.lock();
    if (!tween || tween.get() == this) {
        return false;
    }
    if (tween->nested_ || tween->advanced_ || !tween->isRunning()) {
        Log::warning("A tween that already plays cannot be added to a sequence.");
        return false;
    }
    // An endless step would make `duration_` infinite, and nothing appended after it would get its
    // turn.
    if (tween->loops() == kInfinite) {
        Log::warning("A tween that loops for ever plays once inside a sequence.");
        tween->setLoops(1);
    }
    // Marks the child as taken, so a second `adopt` refuses it.
    tween->nested_ = true;
    // The length is read once here: a delay or loop count set on the step later does not move the
    // steps behind it.
    const float length = static_cast<float>(tween->totalDuration());
    steps_.push_back(Step{at, std::move(tween), {}, false});
    // The maximum keeps a short joined step from shrinking the timeline: 1 s at 0.5 leaves a 2 s
    // sequence at 2.
    duration_ = std::max(duration_, at + length);
    return true;
}

Sequence& Sequence::append(const TweenHandle<Tween>& step) {
    const float at = duration_;
    if (adopt(step, at)) {
        // Only a successful append moves this, so `join` ignores inserted steps and intervals.
        lastStart_ = at;
    }
    return *this;
}

Sequence& Sequence::join(const TweenHandle<Tween>& step) {
    adopt(step, lastStart_);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const TweenHandle<Tween>& step) {
    adopt(step, std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    return insertCallback(duration_, std::move(callback));
}

// Does not lengthen the timeline; a callback placed beyond the end fires when the loop ends.
Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    steps_.push_back(Step{std::max(0.0f, atSeconds), nullptr, std::move(callback), false});
    return *this;
}

void Sequence::apply(float loopSeconds) {
    const bool atEnd = loopSeconds >= duration_;
    // Steps run in the order they were added; a callback may kill this sequence or add steps,
    // so walk by index and stop as soon as the sequence is over.
    for (std::size_t i = 0; i < steps_.size() && isRunning(); ++i) {
        if (!linkAlive()) {
            loseTarget();
            return;
        }
        Step& step = steps_[i];
        if (!step.tween) {
            if (!step.fired && (atEnd || loopSeconds >= step.at)) {
                step.fired = true;
                call(step.callback);
            }
            continue;
        }
        const double length = step.tween->totalDuration();
        // A step at 1.5 s sees 0.5 s when the sequence is at 2 s. At the end each step gets its
        // full length instead, so rounding cannot leave it short.
        const double local = loopSeconds - static_cast<double>(step.at);
        if (!atEnd && local < 0.0) {
            continue;
        }
        step.tween->goTo(atEnd ? length : std::min(local, length));
        if (step.tween->targetLost()) {
            loseTarget();  // a step whose target is gone takes the whole sequence with it
            return;
        }
    }
}

void Sequence::restart() {
    // Goes backwards so that, where several steps change the same value, the earliest one writes
    // its start value last and that value stands.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        if (it->tween) {
            it->tween->replay();
        } else {
            it->fired = false;
        }
    }
}

}  // namespace platform
