/*
 * Plays one state's clip at a time and moves between states as triggers, bools and exit times
 * allow. Once a frame, advance splits the time given at each transition: playClip runs the old
 * state up to the switch, enter starts the new one, and the rest of the time goes to it. Both
 * sample the clip and then fire events, whose operations may call back into this controller.
 * entries_ grows with each state entered, so a caller can tell that an event has switched states
 * and stop working on the old one.
 */
#include "platform/animation/AnimationController.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"

namespace platform {
namespace {

// A chain of transitions that keep firing at once (A to B to A ...) stops after this many per
// frame instead of spinning.
constexpr int kMaxTransitionsPerFrame = 8;

}  // namespace

AnimationController& AnimationController::addState(std::string name,
                                                   std::shared_ptr<const AnimationClip> clip,
                                                   float speed) {
    // A missing clip becomes an empty one of length 0, so the code below can use state.clip
    // without a null check.
    if (!clip) {
        clip = std::make_shared<AnimationClip>(name, 0.0f);
    }
    states_.push_back(State{std::move(name), std::move(clip), speed < 0.0f ? 0.0f : speed});
    // onEnable had no state to enter if the controller was enabled before its first state came, so
    // that state starts here.
    if (states_.size() == 1 && isActiveAndEnabled()) {
        enter(states_.front(), 0.0f, true);
    }
    return *this;
}

AnimationTransition& AnimationController::addTransition(std::string from, std::string to) {
    // A deque keeps references to its elements valid as more are appended, so the returned
    // transition can still be set up after others are added.
    transitions_.push_back(AnimationTransition{std::move(from), std::move(to), {}, {}, {}});
    return transitions_.back();
}

bool AnimationController::getBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void AnimationController::addOperation(std::string name, Object& owner,
                                       std::function<void()> operation) {
    operations_[std::move(name)] = Operation{Ref<Object>(owner), std::move(operation)};
}

void AnimationController::play(const std::string& state, float normalizedTime) {
    const State* target = findState(state);
    if (target == nullptr) {
        Log::warning("Animation state not found: " + state + " on " + name());
        return;
    }
    // Half way into a 2 second clip enters at 1.0. Events at exactly the entry point do not fire
    // either, since playClip takes only later ones.
    enter(*target, std::max(0.0f, normalizedTime) * target->clip->length(), false);
}

float AnimationController::normalizedTime() const {
    const State* state = findState(current_);
    if (state == nullptr) {
        return 0.0f;
    }
    const float length = state->clip->length();
    // A clip without length counts as finished from the start. A looping clip goes past 1, as
    // time_ is not wrapped.
    return length > 0.0f ? time_ / length : 1.0f;
}

void AnimationController::onEnable() {
    // Registered before entering: an event at the state's start may disable the controller, and
    // onDisable must then find it in the list to remove.
    AnimationSystem::of(engine()).add(*this);
    if (!states_.empty()) {
        enter(states_.front(), 0.0f, true);
    }
}

void AnimationController::onDisable() {
    AnimationSystem::of(engine()).remove(*this);
}

// With duplicate names the state added first is found.
const AnimationController::State* AnimationController::findState(const std::string& name) const {
    for (const State& state : states_) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

// Triggers and bools must all match; a transition with neither passes, leaving only its exit time
// to hold it back.
bool AnimationController::conditionsHold(const AnimationTransition& transition) const {
    for (const auto& trigger : transition.triggers) {
        if (!triggers_.contains(trigger)) {
            return false;
        }
    }
    for (const auto& [boolName, value] : transition.bools) {
        if (getBool(boolName) != value) {
            return false;
        }
    }
    return true;
}

// The wait is in clip time, before the state's speed is applied; advance converts it.
float AnimationController::waitFor(const AnimationTransition& transition,
                                   const State& state) const {
    if (!conditionsHold(transition)) {
        return -1.0f;
    }
    if (!transition.exitTime) {
        return 0.0f;
    }
    const float length = state.clip->length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    float exitAt = *transition.exitTime * length;
    // With length 2, exit time 0.5 and time_ 4.5, exitAt moves from 1 by two loops to 5, a wait of
    // 0.5. A clip that does not loop keeps the past moment, and the wait is 0.
    if (state.clip->looping() && exitAt < time_) {
        // A looping clip offers the same moment again in each later loop.
        exitAt += std::ceil((time_ - exitAt) / length) * length;
    }
    return std::max(0.0f, exitAt - time_);
}

void AnimationController::advance(float seconds) {
    float remaining = std::max(0.0f, seconds);
    for (int hop = 0; hop <= kMaxTransitionsPerFrame; ++hop) {
        const State* state = findState(current_);
        if (state == nullptr) {
            return;
        }
        const AnimationTransition* chosen = nullptr;
        float chosenWait = std::numeric_limits<float>::infinity();
        const auto consider = [&](bool anyState) {
            for (const AnimationTransition& t : transitions_) {
                if (t.from != (anyState ? std::string(kAnyState) : current_)) {
                    continue;
                }
                // A bool alone would restart the playing state every frame.
                if (anyState && t.to == current_ && t.triggers.empty()) {
                    continue;
                }
                const float wait = waitFor(t, *state);
                // Strictly less, so on equal waits the transition added first wins, and the
                // state's own beat those from any state.
                if (wait >= 0.0f && wait < chosenWait) {
                    chosen = &t;
                    chosenWait = wait;
                }
            }
        };
        consider(false);
        consider(true);

        const float clipSeconds = remaining * state->speed;
        const State* target = chosen != nullptr ? findState(chosen->to) : nullptr;
        if (chosen != nullptr && target == nullptr) {
            Log::warning("Animation state not found: " + chosen->to + " on " + name());
        }
        // With no transition due in the time left, the clip just plays on. The last pass always
        // ends here, so at most eight switches happen and the remaining time is still played.
        // Triggers of a transition not taken stay set.
        if (target == nullptr || chosenWait > clipSeconds || hop == kMaxTransitionsPerFrame) {
            playClip(*state, time_, time_ + clipSeconds);
            return;
        }
        if (chosenWait > 0.0f && !playClip(*state, time_, time_ + chosenWait)) {
            return;
        }
        // Converts clip time back to frame time: 0.5 s at speed 2 with a wait of 0.4 uses 0.2 and
        // leaves 0.3. At speed 0 the division is avoided and the whole remainder is used up.
        remaining -= state->speed > 0.0f ? chosenWait / state->speed : remaining;
        for (const auto& trigger : chosen->triggers) {
            triggers_.erase(trigger);
        }
        // enter adds one to the count; any other value afterwards means a start event entered yet
        // another state.
        const std::uint64_t entered = entries_ + 1;
        enter(*target, 0.0f, true);
        if (entries_ != entered || !isActiveAndEnabled()) {
            return;  // an event at the new state's start switched or stopped it
        }
    }
}

void AnimationController::enter(const State& state, float clipSeconds, bool fireStartEvents) {
    current_ = state.name;
    time_ = clipSeconds;
    ++entries_;
    const AnimationClip& clip = *state.clip;
    // A looping clip wraps to a time within one loop, while a one-shot clip holds its end values.
    clip.sample(object(), clip.looping() && clip.length() > 0.0f
                              ? std::fmod(clipSeconds, clip.length())
                              : std::min(clipSeconds, clip.length()));
    if (!fireStartEvents) {
        return;
    }
    const std::uint64_t entered = entries_;
    const Ref<AnimationController> self(*this);
    for (const auto& event : clip.events()) {
        // Events are sorted and never negative, so the first one past 0 ends the start events.
        if (event.time > 0.0f) {
            break;
        }
        if (!fireEvent(event.operation) || !self || entries_ != entered) {
            return;
        }
    }
}

// The values at `to` are written before the events fire, so an operation sees them and what it
// sets lasts until the next sample. A false result also covers an event that switched states.
bool AnimationController::playClip(const State& state, float from, float to) {
    const AnimationClip& clip = *state.clip;
    const float length = clip.length();
    time_ = to;
    clip.sample(object(),
                clip.looping() && length > 0.0f ? std::fmod(to, length) : std::min(to, length));
    const std::uint64_t entered = entries_;
    const Ref<AnimationController> self(*this);
    const auto fire = [&](float at, const std::string& operation) {
        // Open at `from` and closed at `to`, so an event on the border between two frames fires in
        // just one of them. An event at 0 is left to enter on the first loop.
        if (from < at && at <= to) {
            return fireEvent(operation) && self && entries_ == entered;
        }
        return true;
    };
    if (!clip.looping() || length <= 0.0f) {
        for (const auto& event : clip.events()) {
            if (!fire(event.time, event.operation)) {
                return false;
            }
        }
        return true;
    }
    // Walks each loop the span touches. With length 2 and an event at 0.5, playing from 1.8 to 2.6
    // tests 0.5 and then 2.5, and only the second fires.
    for (float cycle = std::floor(from / length); cycle * length <= to; cycle += 1.0f) {
        for (const auto& event : clip.events()) {
            if (!fire(cycle * length + event.time, event.operation)) {
                return false;
            }
        }
    }
    return true;
}

bool AnimationController::fireEvent(const std::string& operation) {
    const auto it = operations_.find(operation);
    // An event without a living receiver is logged and skipped, and playback goes on while the
    // controller is enabled.
    if (it == operations_.end() || !it->second.owner) {
        Log::warning("Animation event has no receiver: " + operation + " on " + name());
        return isActiveAndEnabled();
    }
    const std::function<void()> call = it->second.call;  // the call may replace the entry
    const Ref<AnimationController> self(*this);
    try {
        call();
    } catch (const std::exception& e) {
        Log::error("Animation event " + operation + " failed on " + name() + ": " + e.what());
    }
    // Tells the caller whether it may go on; `self` is tested first because the operation may have
    // destroyed this controller.
    return self && isActiveAndEnabled();
}

}  // namespace platform
