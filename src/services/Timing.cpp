/*
 * Keeps a list of delayed callbacks on one component and advances them by each tick's delta time.
 * Both overloads append to the same list, which the tick walks by index, running what is due and
 * removing it only after the walk. A callback may therefore schedule more work, or even destroy
 * the service, while the walk is under way.
 */
#include "services/Timing.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace services {

platform::Ref<Timing> Timing::instance;

Timing& Timing::Instance() {
    if (Timing* existing = instance.get()) {
        return *existing;
    }
    platform::Engine* engine = platform::Engine::current();
    if (engine == nullptr) {
        throw std::logic_error("Timing needs a running engine");
    }
    platform::SceneObject& holder = engine->createObject("Timing Object");
    engine->keepAcrossScenes(holder);
    Timing& timing = holder.addComponent<Timing>();
    instance = platform::Ref<Timing>(timing);
    return timing;
}

void Timing::CallAction(float delay, Action handler) {
    auto action = std::make_shared<DelayedAction>(
        delay, [handler = std::move(handler)](Timing&, const ActionArgs*) { handler(); });
    actions.push_back(std::move(action));
}

void Timing::CallAction(float delay, SenderCallback handler) {
    auto action = std::make_shared<DelayedAction>(delay, std::move(handler));
    action->guarded = false;
    actions.push_back(std::move(action));
}

// With a tick of 0.02 s, a delay of 0.05 s passes at the third tick, when 0.06 has built up.
void Timing::onTick() {
    const float dt = engine().time().deltaTime();
    const platform::Ref<Timing> self(*this);
    // Actions scheduled by running actions are appended and reached in this same walk.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // This copy of the pointer keeps the running action alive if its callback appends to the
        // list, which can reallocate it, or destroys the service.
        const std::shared_ptr<DelayedAction> action = actions[i];
        action->ElapsedTime += dt;
        if (action->ElapsedTime < action->Delay) {
            continue;
        }
        if (!action->guarded) {
            action->Completion(*this, nullptr);
        } else {
            try {
                action->Completion(*this, nullptr);
            } catch (const std::exception& e) {
                platform::Log::warning(std::string("Error Calling action with delay: ") + e.what());
            } catch (...) {
                platform::Log::warning("Error Calling action with delay: unknown error");
            }
        }
        if (!self) {
            return;  // an action destroyed the service itself
        }
        action->done = true;
    }
    std::erase_if(actions, [](const std::shared_ptr<DelayedAction>& a) { return a->done; });
}

}  // namespace services
