/*
 * Plays the animation once at the start, then again each time a countdown runs out. `onTick` runs
 * the countdown only while nothing plays and nobody drags the object, and `onPlayEnded` hides the
 * object between plays. Without an animator beside it the component does nothing.
 */
#include "services/RepeatableSpriteAnimator.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace services {

void RepeatableSpriteAnimator::onStart() {
    animator = object().getComponent<SpriteAnimator>();
    dragComponent = object().getComponent<DraggableComponent>();
    if (SpriteAnimator* a = animator.get()) {
        // Registered under the atlas name, the same name `play` asks for, so this must come first.
        a->AddAnimation(animationSpriteAtlasName, animationSpriteAtlasName, false, kFps);
        play();
    }
}

void RepeatableSpriteAnimator::play() {
    // The callback holds a reference it can test instead of a bare `this`, because the component
    // may be gone when the animation ends.
    const platform::Ref<RepeatableSpriteAnimator> self(this);
    animator->PlayAnimation(animationSpriteAtlasName,
                            [self](bool /*completed*/) { onPlayEnded(self); });
}

// Whether it ran to its end or was cut off, the object shows nothing until the next play.
void RepeatableSpriteAnimator::onPlayEnded(const platform::Ref<RepeatableSpriteAnimator>& self) {
    if (!self) {
        return;
    }
    platform::SceneObject& owner = self->object();
    if (auto* renderer = owner.getComponent<platform::SpriteRenderer>()) {
        renderer->setSprite(nullptr);
    }
    const SpriteAnimator* a = self->animator.get();
    // With the sprite gone, a collider shaped after its frames would leave an invisible outline to
    // hit.
    if (a != nullptr && a->updatePolygonColliderOnFrameChange) {
        if (auto* collider = owner.getComponent<platform::PolygonCollider2D>()) {
            self->engine().destroyImmediate(*collider);
        }
    }
}

void RepeatableSpriteAnimator::onTick() {
    SpriteAnimator* a = animator.get();
    if (a == nullptr) {
        return;
    }
    const DraggableComponent* drag = dragComponent.get();
    if (a->IsPlaying() || (drag != nullptr && drag->IsGrabbing())) {
        return;
    }
    timeTillNextPlay_ -= engine().time().deltaTime();
    if (timeTillNextPlay_ <= 0.0f) {
        // The wait is drawn before playing but counts down only afterwards, so it is the full gap
        // between two plays. The first gap uses the field's initial 3 seconds.
        timeTillNextPlay_ = platform::Random::shared().range(loopRepeatMinTime, loopRepeatMaxTime);
        play();
    }
}

void RepeatableSpriteAnimator::Pause() {
    // Disabling stops the ticks, so the countdown keeps its remaining time until `Resume`.
    setEnabled(false);
    if (SpriteAnimator* a = animator.get()) {
        a->Pause();
    }
}

void RepeatableSpriteAnimator::Resume() {
    setEnabled(true);
    if (SpriteAnimator* a = animator.get()) {
        a->Resume();
    }
}

}  // namespace services
