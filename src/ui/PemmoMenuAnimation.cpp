#include "ui/PemmoMenuAnimation.h"

#include "platform/SceneObject.h"
#include "services/Timing.h"

namespace ui {

void PemmoMenuAnimation::onStart() {
    if (!spriteAnimator) {
        spriteAnimator = platform::Ref<services::SpriteAnimator>(
            object().getComponent<services::SpriteAnimator>());
    }
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr) {
        return;
    }
    animator->AddAnimation(kAnimation, kAnimation, false, 12.5f);
    // The menu may be gone by then.
    services::Timing::Instance().CallAction(1.0f, [hero = spriteAnimator] {
        if (services::SpriteAnimator* a = hero.get()) {
            a->PlayAnimation(kAnimation);
        }
    });
}

}  // namespace ui
