/*
 * Dresses a flying toy for its kind and plays its tricks. setFlyingPlaneType picks the clips,
 * scale and engine loop, registers the trick and starts the "flying" clip, so it has to run after
 * onCreate has found the animator. A press or contact with a ground object then goes through
 * PlaySpecialAnimation, which plays a named clip, fires an animator trigger or shows the smoke
 * puff, depending on the kind. A named clip hands back to "flying" when it ends. The engine loop
 * stops on disable and is destroyed on a change of kind or with the toy.
 */
#include "games/chase/FlyingPlane.h"

#include "games/chase/GroundObject.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/animation/AnimationController.h"
#include "platform/tween/TweenTargets.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace chase {
namespace {

using services::SoundEffectNames;

// What differs between kinds while simply flying; tricks are chosen separately in
// SetSpecialAnimation.
struct Dress {
    const char* flying;  // the atlas of "flying"
    platform::Vec3 scale;
    std::string_view loop;  // empty: a silent toy
};

// Ufo leaves the switch for the return below it, which also gives a value outside the enum a
// usable dress.
Dress dressOf(FlyingPlaneType type) {
    switch (type) {
        case FlyingPlaneType::Helicopter:
            return {"helicopter-fly", {0.88f, 0.88f, 1}, SoundEffectNames::ChaseHeliLoop};
        case FlyingPlaneType::Plane:
            return {"plane-fly", {1, 1, 1}, SoundEffectNames::ChasePlaneLoop};
        case FlyingPlaneType::Rocket:
            return {"rocket-fly", {0.75f, 0.75f, 1}, SoundEffectNames::ChaseRocketLoop};
        case FlyingPlaneType::PlaneFast:
            return {"fast-plane", {0.9f, 0.83f, 1}, {}};
        case FlyingPlaneType::Ufo:
            break;
    }
    return {"ufo-fly", {1, 1, 1}, {}};
}

// Null both when the reference is empty and when the object has no animator, so callers need only
// one check.
services::SpriteAnimator* animatorOf(const platform::Ref<platform::SceneObject>& object) {
    platform::SceneObject* o = object.get();
    return o != nullptr ? o->getComponentInChildren<services::SpriteAnimator>(true) : nullptr;
}

}  // namespace

void FlyingPlane::onCreate() {
    for (auto* animator : object().getComponentsInChildren<services::SpriteAnimator>(true)) {
        // The smoke puff has its own animator; the toy's is the other one.
        if (ExtraObject && animator->object().isChildOf(*ExtraObject)) {
            continue;
        }
        // The check above covers objects beneath ExtraObject; this one covers an animator sitting
        // on ExtraObject itself.
        if (ExtraObject && &animator->object() == ExtraObject.get()) {
            continue;
        }
        spriteAnimator_ = *animator;
        break;
    }
}

// Can be called again to change the kind: smoke, scale and loop are reset before the new dress
// goes on. Without an animator it stops after that reset, leaving a silent toy at scale 1.
void FlyingPlane::setFlyingPlaneType(FlyingPlaneType type) {
    flyingPlaneType_ = type;
    if (ExtraObject) {
        ExtraObject->setActive(false);
    }
    transform().setLocalScale({1, 1, 1});
    // The old engine goes for good, not only quiet: a new one is made for the new kind.
    destroyLoop();

    services::SpriteAnimator* animator = spriteAnimator_.get();
    if (animator == nullptr) {
        platform::Log::warning("The flying toy \"" + object().name() + "\" has no sprite animator");
        return;
    }
    const Dress dress = dressOf(type);
    animator->AddAnimation("flying", dress.flying, true, kFps);
    if (type == FlyingPlaneType::Helicopter) {
        animator->AddAnimation("helicopter-dip", "helicopter-dip", true, kFps);
    } else if (type == FlyingPlaneType::Rocket) {
        animator->AddAnimation("rocket-fire", "rocket-fire", true, kFps);
    } else if (type == FlyingPlaneType::PlaneFast && ExtraObject) {
        // Shown only while its clip is added: SetSpecialAnimation hides it again below, so the
        // fast plane starts without smoke.
        ExtraObject->setActive(true);
        if (services::SpriteAnimator* smoke = animatorOf(ExtraObject)) {
            smoke->AddAnimation("fast-plane-smoke", "fast-plane-smoke", false, kFps);
        }
    }
    transform().setLocalScale(dress.scale);
    if (!dress.loop.empty()) {
        startLoop(dress.loop);
    }
    SetSpecialAnimation(type);
    animator->PlayAnimation("flying");
}

// An empty name means the kind has no trick clip on the toy's own animator, and
// PlaySpecialAnimation then chooses by kind. Those kinds return early, so no clip is registered
// under an empty name.
void FlyingPlane::SetSpecialAnimation(FlyingPlaneType type) {
    switch (type) {
        case FlyingPlaneType::Helicopter:
            specialAnimationName_ = "helicopter-dip";
            break;
        case FlyingPlaneType::Plane:
            specialAnimationName_ = "plane-rotate";
            break;
        case FlyingPlaneType::Rocket:
            specialAnimationName_ = "rocket-fire";
            break;
        case FlyingPlaneType::PlaneFast:
            specialAnimationName_.clear();
            if (ExtraObject) {
                ExtraObject->setActive(false);
            }
            return;
        case FlyingPlaneType::Ufo:
            specialAnimationName_.clear();
            return;
    }
    // The trick plays once, under its own name.
    if (services::SpriteAnimator* animator = spriteAnimator_.get()) {
        animator->AddAnimation(specialAnimationName_, specialAnimationName_, false, kFps);
    }
}

void FlyingPlane::startLoop(std::string_view soundName) {
    platform::AudioSource* loop =
        services::SoundManager::Instance().CreateLoopableSFX(soundName, -1.0f, true);
    // A sound the catalogue lacks gives no loop: the toy flies on silently.
    if (loop == nullptr) {
        return;
    }
    planeLoopSound_ = *loop;
    // Silent before play, so the fade starts from 0 and climbs to 1 over kLoopFadeIn without a
    // burst at full volume.
    loop->setVolume(0.0f);
    loop->play();
    platform::TweenTargets::volume(*loop, 1.0f, kLoopFadeIn);
}

// Keeps the source and the reference to it; destroyLoop is what removes them.
void FlyingPlane::StopSound() {
    if (platform::AudioSource* loop = planeLoopSound_.get()) {
        loop->stop();
    }
}

void FlyingPlane::destroyLoop() {
    if (platform::AudioSource* loop = planeLoopSound_.get()) {
        loop->stop();
        engine().destroy(*loop);
    }
    // With the reference cleared, a later StopSound or destroyLoop finds nothing and does nothing.
    planeLoopSound_ = {};
}

void FlyingPlane::PlayFlyInAnimation() {
    setAnimatorTrigger("FlyIn");
}

// A toy without an animation controller ignores the trigger.
void FlyingPlane::setAnimatorTrigger(const std::string& name) {
    if (auto* controller = object().getComponent<platform::AnimationController>()) {
        controller->setTrigger(name);
    }
}

// The playing flag guards named clips only: presses during a helicopter dip are dropped until it
// ends, while the Ufo and fast plane branches never set the flag and so start again on every call.
void FlyingPlane::PlaySpecialAnimation() {
    if (specialAnimationIsPlaying_) {
        return;
    }
    if (!specialAnimationName_.empty()) {
        services::SpriteAnimator* animator = spriteAnimator_.get();
        if (animator == nullptr) {
            return;
        }
        // Set before the clip starts, so that even a callback run at once would leave the flag
        // cleared, not stuck on.
        specialAnimationIsPlaying_ = true;
        // The callback holds a Ref and tests it, because the toy may be gone by the time the clip
        // ends.
        animator->PlayAnimation(specialAnimationName_,
                                [self = platform::Ref<FlyingPlane>(*this)](bool completed) {
                                    if (self) {
                                        self->specialAnimationEnded(completed);
                                    }
                                });
        return;
    }
    if (flyingPlaneType_ == FlyingPlaneType::Ufo) {
        setAnimatorTrigger("UfoDisappear");
    } else if (flyingPlaneType_ == FlyingPlaneType::PlaneFast && ExtraObject) {
        ExtraObject->setActive(true);
        if (services::SpriteAnimator* smoke = animatorOf(ExtraObject)) {
            // A puff cut off halfway leaves the smoke showing, as it was.
            smoke->PlayAnimation("fast-plane-smoke", [extra = ExtraObject](bool completed) {
                if (completed && extra) {
                    extra->setActive(false);
                }
            });
        }
    }
}

// Runs for a cut-off trick as well as a finished one; if the flag stayed set, every later named
// trick would be refused.
void FlyingPlane::specialAnimationEnded(bool /*completed*/) {
    specialAnimationIsPlaying_ = false;
    if (services::SpriteAnimator* animator = spriteAnimator_.get()) {
        animator->PlayAnimation("flying");
    }
}

void FlyingPlane::onPointerPress(platform::Vec2 /*screenPixels*/) {
    PlaySpecialAnimation();
}

// The search goes up through the parents, so touching a part of a ground object counts too. Other
// contacts are ignored.
void FlyingPlane::onTriggerBegin(const platform::Contact& contact) {
    const platform::SceneObject* other = contact.otherObject.get();
    if (other != nullptr && other->getComponentInParent<GroundObject>() != nullptr) {
        PlaySpecialAnimation();
    }
}

void FlyingPlane::onDisable() {
    StopSound();
}

void FlyingPlane::onDestroy() {
    destroyLoop();
}

}  // namespace chase
