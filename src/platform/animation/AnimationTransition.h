#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A change from one state of an animation controller to another. It fires when all its
// triggers are set and all its bools have the given values, and, with an exit time, not before
// the state's clip has played that fraction of its length (1: the clip must finish). A
// transition with an exit time and no conditions simply follows the clip. The triggers it uses
// are consumed when it fires.
struct AnimationTransition {
    std::string from;
    std::string to;
    std::vector<std::string> triggers;
    std::vector<std::pair<std::string, bool>> bools;
    std::optional<float> exitTime;

    AnimationTransition& onTrigger(std::string trigger) {
        triggers.push_back(std::move(trigger));
        return *this;
    }
    AnimationTransition& whenBool(std::string name, bool value) {
        bools.emplace_back(std::move(name), value);
        return *this;
    }
    AnimationTransition& afterExitTime(float normalizedTime = 1.0f) {
        exitTime = normalizedTime < 0.0f ? 0.0f : normalizedTime;
        return *this;
    }
};

}  // namespace platform
