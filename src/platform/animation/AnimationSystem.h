#pragma once

#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"

namespace platform {

class AnimationController;
class Engine;

// Advances every enabled animation controller of one engine after the frame's ticks and
// routines, on game time (or real time for controllers independent of the time scale).
class AnimationSystem : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine) : engine_(&engine) {}

    // The engine's animation module, added on first use.
    static AnimationSystem& of(Engine& engine);

    void add(AnimationController& controller);
    void remove(AnimationController& controller);

    void afterTick(float deltaSeconds) override;

private:
    Engine* engine_;
    std::vector<Ref<AnimationController>> controllers_;
};

}  // namespace platform
