/*
 * Remembers by name what a drag interrupted: later ticks of the drag find the animator idle and
 * leave the stored name alone, and an idle tick after release uses it up.
 */
#include "services/SpriteAnimationController.h"

#include "platform/SceneObject.h"
#include "services/DraggableComponent.h"
#include "services/SpriteAnimator.h"

namespace services {

void SpriteAnimationController::onTick() {
    auto* animator = object().getComponent<SpriteAnimator>();
    const auto* drag = object().getComponent<DraggableComponent>();
    if (animator == nullptr || drag == nullptr) {
        return;
    }
    if (drag->IsGrabbing()) {
        if (animator->IsPlaying()) {
            // Read before StopAnimation, which clears the animator's name.
            lastAnimation_ = animator->CurrentAnimationName();
            animator->StopAnimation();
        }
        return;
    }
    if (!animator->IsPlaying() && !lastAnimation_.empty()) {
        const std::string name = std::move(lastAnimation_);
        // Emptied before playing, so an unknown name is not tried again each tick.
        lastAnimation_.clear();
        animator->PlayAnimation(name);
    }
}

}  // namespace services
