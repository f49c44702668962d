/*
 * Keeps a list of weakly held controllers, filled and emptied as they are enabled and disabled,
 * and advances each once per frame. Events fired while advancing may change the list, so removal
 * only blanks an entry and the list is compacted after the loop.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"

namespace platform {

AnimationSystem& AnimationSystem::of(Engine& engine) {
    if (auto* existing = engine.module<AnimationSystem>()) {
        return *existing;
    }
    return engine.addModule<AnimationSystem>(engine);
}

void AnimationSystem::add(AnimationController& controller) {
    const Ref<AnimationController> ref(controller);
    // A blanked entry does not match, so a controller disabled and enabled again within the loop
    // is appended past `count` and not advanced twice.
    if (std::find(controllers_.begin(), controllers_.end(), ref) == controllers_.end()) {
        controllers_.push_back(ref);
    }
}

void AnimationSystem::remove(AnimationController& controller) {
    for (auto& ref : controllers_) {
        if (ref.get() == &controller) {
            ref.reset();  // compacted after the update, so removing during it is safe
        }
    }
}

void AnimationSystem::afterTick(float deltaSeconds) {
    const float unscaled = engine_->time().unscaledDeltaTime();
    // Controllers enabled by an event during this loop are appended and start next frame.
    const std::size_t count = controllers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because an event during advance may append to the vector and move its elements.
        const Ref<AnimationController> controller = controllers_[i];
        if (controller && controller->isActiveAndEnabled()) {
            controller->advance(controller->independentOfTimeScale() ? unscaled : deltaSeconds);
            engine_->wakeNextFrame();
        }
    }
    std::erase_if(controllers_, [](const Ref<AnimationController>& c) { return !c; });
}

}  // namespace platform
