/*
 * Registers a looping forward-and-back animation under AnimationName and plays it, doing nothing
 * without an animator or a name.
 */
#include "games/house/ObjectPregame.h"

#include "platform/SceneObject.h"

namespace house {

void ObjectPregame::onStart() {
    if (!spriteAnimator) {
        spriteAnimator = object().getComponent<services::SpriteAnimator>();
    }
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator == nullptr || AnimationName.empty()) {
        return;
    }
    const services::SpriteAnimation forth =
        animator->CreateAnimation(AnimationName, true, animationSpeed);
    // If the animator already has this name, that animation is played as it is; otherwise the
    // reversed frames are appended to the forward ones.
    if (!animator->HasAnimation(AnimationName)) {
        animator->AddAnimation(AnimationName,
                               forth.AddSpritesFromAnimation(forth.ReversedAnimation()));
    }
    animator->PlayAnimation(AnimationName);
}

}  // namespace house
