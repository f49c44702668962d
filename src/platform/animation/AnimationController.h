#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationTransition.h"

namespace platform {

// An animation state machine on an object: states that play clips, named triggers and bools, and
// transitions between states on them. It runs on game time, driven by `AnimationSystem` after
// the frame's ticks.
//
// The first state added is the default; each time the controller is enabled (or its object
// activated) it starts there again, while its triggers and bools keep their values. Disabling
// it leaves every keyed value where it is. A trigger stays set until a transition uses it or it
// is reset. Clip events call operations registered by name, typically by the components on the
// same object in their onCreate:
//
//     controller.addOperation("SetSticker", *this, &ProgressIndicator::SetSticker);
class AnimationController : public Component {
public:
    // Transitions from this state apply whatever state is playing (after the state's own).
    static constexpr std::string_view kAnyState = "Any State";

    AnimationController& addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                  float speed = 1.0f);
    // The returned transition is set up in place: `.onTrigger("collected")` and so on.
    AnimationTransition& addTransition(std::string from, std::string to);

    void setTrigger(const std::string& name) { triggers_.insert(name); }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    // False for a bool never set.
    bool getBool(const std::string& name) const;

    // The operation a clip event of this name calls; it is not called once `owner` is gone.
    void addOperation(std::string name, Object& owner, std::function<void()> operation);
    template <class C>
    void addOperation(std::string name, C& component, void (C::*method)()) {
        Ref<C> ref(component);
        addOperation(std::move(name), component, [ref, method] {
            if (C* c = ref.get()) {
                (c->*method)();
            }
        });
    }

    // Switches to a state at once, at `normalizedTime` of its clip (no events before it fire).
    void play(const std::string& state, float normalizedTime = 0.0f);

    const std::string& currentState() const { return current_; }
    // Seconds of the current state played so far (loops counted).
    float stateTime() const { return time_; }
    // Clip lengths played in the current state (1: a one-shot clip has finished).
    float normalizedTime() const;

    // Runs on real frame time, so it plays on while the game is paused.
    void setIndependentOfTimeScale(bool independent) { independent_ = independent; }
    bool independentOfTimeScale() const { return independent_; }

    // Plays `seconds` more; called by the animation system once per frame.
    void advance(float seconds);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Operation {
        Ref<Object> owner;
        std::function<void()> call;
    };

    const State* findState(const std::string& name) const;
    bool conditionsHold(const AnimationTransition& transition) const;
    // Seconds from now until the transition may fire (0: now), or negative when it cannot fire.
    float waitFor(const AnimationTransition& transition, const State& state) const;
    void enter(const State& state, float clipSeconds, bool fireStartEvents);
    // Plays the clip from clip time `from` to `to`: events passed, then the values at `to`.
    // Returns false when an event disabled or destroyed this controller.
    bool playClip(const State& state, float from, float to);
    bool fireEvent(const std::string& operation);

    std::deque<State> states_;
    std::deque<AnimationTransition> transitions_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, Operation> operations_;
    std::string current_;
    float time_ = 0.0f;
    std::uint64_t entries_ = 0;  // states entered so far, to notice a switch made by an event
    bool independent_ = false;
};

}  // namespace platform
