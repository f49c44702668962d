#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace services {

// Runs code once after a delay of game time. One for the whole run, on a scene object that
// survives scene changes. Actions cannot be cancelled and outlive the scene that scheduled them,
// so an action must check that the objects it touches still exist.
class Timing : public platform::Component {
public:
    // The argument record of the sender-style callback; always absent.
    struct ActionArgs {};
    using Action = std::function<void()>;
    using SenderCallback = std::function<void(Timing& sender, const ActionArgs* args)>;

    struct DelayedAction {
        float Delay = 0.0f;
        float ElapsedTime = 0.0f;
        SenderCallback Completion;
        bool guarded = true;  // failures are caught and logged
        bool done = false;    // ran this tick; removed when the walk ends

        DelayedAction(float delay, SenderCallback handler)
            : Delay(delay), Completion(std::move(handler)) {}
    };

    // The timing service, made on first use (also after the previous one was destroyed) on a new
    // object "Timing Object" that survives scene changes.
    static Timing& Instance();

    // Runs `handler` once `delay` seconds of game time have passed, at the earliest in the next
    // tick. A failing handler is logged and counts as done.
    void CallAction(float delay, Action handler);
    // The same for a callback that receives this component as sender and no argument record;
    // not guarded.
    void CallAction(float delay, SenderCallback handler);

    std::size_t pendingCount() const { return actions.size(); }

protected:
    void onTick() override;

private:
    std::vector<std::shared_ptr<DelayedAction>> actions;

    static platform::Ref<Timing> instance;
};

}  // namespace services
