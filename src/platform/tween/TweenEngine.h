#pragma once

#include <memory>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Engine;

// Plays the tweens of one engine after the frame's ticks and routines, on game time (a time scale
// of 0 holds them, 15 hurries them) or on real time for tweens independent of the time scale.
// A tween added during a frame takes its first step in the next frame.
class TweenEngine : public EngineModule {
public:
    explicit TweenEngine(Engine& engine) : engine_(&engine) {}

    // The engine's tween module, added on first use.
    static TweenEngine& of(Engine& engine);

    template <class T>
    TweenHandle<T> add(std::shared_ptr<T> tween) {
        TweenHandle<T> handle{std::weak_ptr<T>(tween)};
        pending_.push_back(std::move(tween));
        return handle;
    }

    // Tweens still running (sequence steps count with their sequence).
    std::size_t runningCount() const;

    void afterTick(float deltaSeconds) override;
    void endOfFrame() override;

private:
    Engine* engine_;
    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> pending_;
};

}  // namespace platform
