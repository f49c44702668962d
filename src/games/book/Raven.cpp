/*
 * Runs the raven as a small state machine: the difficulty selects a way of flying, and touching
 * the book interrupts it with a catch. Each way of flying belongs to a helper, either the Animator
 * or a sibling component, and the setters switch the others off so that they do not fight over one
 * body. Every tick the facing and the wing animation are derived from the body's velocity, except
 * that a catch locks the animation. Two chained timers then release the book and allow the next
 * catch, while climbing too high puts the raven back and starts its behaviour again.
 */
#include "games/book/Raven.h"

#include "games/book/FlyingbookGame.h"
#include "games/book/RavenChasingBookBehaviour.h"
#include "games/book/RavenFlyingHorizontal.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/PhysicsBody.h"
#include "services/Timing.h"

namespace book {

void Raven::onCreate() {
    flyingbookGame = FlyingbookGame::find(engine());
    AddAnimation("raven-catch", "raven-catch", true, 12.5f);
    // The wing-beat: two beats and a glide.
    AddAnimation("raven-fly",
                 CreateAnimation("raven-fly", 1, 14, true, 25)
                     .AddSpritesFromAnimation(CreateAnimation("raven-fly", 1, 14, true, 25))
                     .AddSpritesFromAnimation(CreateAnimation("raven-fly", 29, 35, true, 25)));
    AddAnimation("raven-fly-down",
                 CreateAnimation("raven-fly-down", true, 25)
                     .AddSpritesFromAnimation(CreateAnimation("raven-fly", 1, 14, true, 25)));
    services::SpriteAnimator::onCreate();
    // Done after the base class's onCreate and before the first PlayAnimation, so the separate
    // object's renderer is already in place when flying starts.
    if (RavenAnimationObject) {
        spriteRenderer = RavenAnimationObject->getComponent<platform::SpriteRenderer>();
    }
    PlayAnimation("raven-fly");
    // Recorded once, before any turn. Both turns write from this value, so calling TurnLeft every
    // tick gives -x each time instead of flipping back and forth.
    scale = Rigidbody ? Rigidbody->object().transform().localScale() : transform().localScale();
    setAnimator(false);
}

void Raven::setAnimator(bool on) {
    if (Animator) {
        Animator->setEnabled(on);
    }
}

void Raven::setChasing(bool on, bool bookCaught) {
    if (auto* chase = object().getComponent<RavenChasingBookBehaviour>()) {
        chase->setEnabled(on);
        // BookCaught is written only when switching on; switching off ignores the argument and
        // leaves the old value.
        if (on) {
            chase->BookCaught = bookCaught;
        }
    }
}

void Raven::setHorizontal(bool on) {
    if (auto* horizontal = object().getComponent<RavenFlyingHorizontal>()) {
        horizontal->setEnabled(on);
        if (on) {
            horizontal->StartFlying();
        }
    }
}

// The behaviour is cleared first, since the setters return early when theirs is already current.
// The chase is reset before the difficulty is applied again because that step sets the speed
// multiplier anew. Pending catch timers keep running.
void Raven::Reset() {
    currentBehaviour = RavenBehaviour::None;
    currentRavenAnimation = RavenAnimation::None;
    setAnimator(false);
    // A reset on the way to the nest keeps the 3 s after a catch, and the popup keeps it too.
    preventBookCatching = releasing || (flyingbookGame && flyingbookGame->IsShowingRewardPopup());
    StopAnimation();
    PlayAnimation("raven-fly");
    if (auto* chase = object().getComponent<RavenChasingBookBehaviour>()) {
        chase->Reset();
    }
    SetBehaviourBasedOnDifficulty(-1);
}

// Passing -1 reapplies the stored level. Level 3 follows the path, 4 chases at multiplier 1.0, and
// from 5 on the multiplier is 1 + (level - 3) / 10: 1.2 at level 5, 1.7 at level 10. A level below
// 3 is stored but starts no behaviour.
void Raven::SetBehaviourBasedOnDifficulty(int difficulty) {
    if (difficulty != -1) {
        currentDifficulty = difficulty;
    }
    if (currentDifficulty == 3) {
        SetDifficultyPredefinedPath();
        // The path starts again from its beginning a moment later as well.
        services::Timing::Instance().CallAction(0.1f, [self = platform::Ref<Raven>(*this)] {
            // Checked when the delay ends, as the raven or its Animator may be gone by then.
            if (self && self->Animator) {
                self->Animator->setTrigger("reset");
            }
        });
    } else if (currentDifficulty == 4) {
        SetDifficultyChasingBook();
        if (auto* chase = object().getComponent<RavenChasingBookBehaviour>()) {
            chase->maxVelocityDifficultyMultiplier = 1.0f;
        }
    } else if (currentDifficulty >= 5) {
        SetDifficultyChasingBook();
        if (auto* chase = object().getComponent<RavenChasingBookBehaviour>()) {
            chase->maxVelocityDifficultyMultiplier =
                1.0f + static_cast<float>(currentDifficulty - 3) / 10.0f;
        }
    }
}

void Raven::SetDifficultyPredefinedPath() {
    if (currentBehaviour == RavenBehaviour::PredefinedPath) {
        return;
    }
    // The chase must be off before the body turns kinematic, because enabling it makes the body
    // dynamic and its physics tick sets the velocity. Clearing the velocity drops the speed left
    // from the chase.
    setChasing(false, false);
    setHorizontal(false);
    if (Rigidbody) {
        Rigidbody->setBodyType(platform::BodyType::Kinematic);
        Rigidbody->setVelocity({});
    }
    currentBehaviour = RavenBehaviour::PredefinedPath;
    setAnimator(true);
    if (Animator) {
        Animator->setTrigger("reset");
    }
}

void Raven::SetDifficultyChasingBook() {
    // Comes before the early return, so a running Animator is stopped even if the chase is already
    // current. The position is written back so that the chase begins where the path left off.
    if (Animator && Animator->enabled()) {
        const platform::Vec3 at = transform().position();
        setAnimator(false);
        transform().setPosition(at);
    }
    if (currentBehaviour == RavenBehaviour::ChasingBook) {
        return;
    }
    setHorizontal(false);
    setChasing(true, false);
    currentBehaviour = RavenBehaviour::ChasingBook;
}

void Raven::SetDifficultyFlyingHorizontally() {
    if (currentBehaviour == RavenBehaviour::FlyingHorizontally) {
        return;
    }
    setChasing(false, false);
    setHorizontal(true);
    currentBehaviour = RavenBehaviour::FlyingHorizontally;
}

void Raven::ResetPosition() {
    transform().setLocalPosition(defaultPosition);
}

void Raven::TurnRight() {
    platform::SceneObject& body = Rigidbody ? Rigidbody->object() : object();
    body.transform().setLocalScale(scale);
}

void Raven::TurnLeft() {
    platform::SceneObject& body = Rigidbody ? Rigidbody->object() : object();
    body.transform().setLocalScale({-scale.x, scale.y, scale.z});
}

void Raven::PlayAnimationFly() {
    // The Catch state is left only through releaseBook or Reset, so a flying animation requested
    // meanwhile is ignored.
    if (currentRavenAnimation != RavenAnimation::Catch) {
        PlayAnimation("raven-fly");
    }
}

void Raven::PlayAnimationFlyDown() {
    if (currentRavenAnimation != RavenAnimation::Catch) {
        PlayAnimation("raven-fly-down");
    }
}

void Raven::PlayAnimationCatch() {
    PlayAnimation("raven-catch");
    currentRavenAnimation = RavenAnimation::Catch;
}

// Reuses the chase with BookCaught set, which aims it at the nest and raises its speed limit. The
// behaviour becomes None, so a later difficulty call is not skipped as already current.
void Raven::FlyUp() {
    if (currentBehaviour == RavenBehaviour::PredefinedPath) {
        const platform::Vec3 at = transform().localPosition();
        setAnimator(false);
        transform().setLocalPosition(at);
    }
    currentBehaviour = RavenBehaviour::None;
    setHorizontal(false);
    setChasing(true, true);
}

void Raven::onTick() {
    const platform::Vec2 v = Rigidbody ? Rigidbody->velocity() : platform::Vec2{};
    // Zero horizontal speed, or no Rigidbody, counts as facing left.
    if (v.x > 0) {
        TurnRight();
    } else {
        TurnLeft();
    }
    if (currentRavenAnimation != RavenAnimation::Catch &&
        currentBehaviour != RavenBehaviour::CaughtBook) {
        // Comparing with the recorded state calls PlayAnimation once per change of vertical
        // direction, not on every tick.
        if (v.y > 0 && currentRavenAnimation != RavenAnimation::FlyDown) {
            currentRavenAnimation = RavenAnimation::FlyDown;
            PlayAnimation("raven-fly-down");
        } else if (v.y <= 0 && currentRavenAnimation != RavenAnimation::Fly) {
            currentRavenAnimation = RavenAnimation::Fly;
            PlayAnimation("raven-fly");
        }
    }
    services::SpriteAnimator::onTick();
    // The position is restored before Reset so that the behaviour starts from the default place;
    // its height of 3.28 is below the limit of 5.5, so this does not repeat on the next tick.
    if (transform().localPosition().y > kTooHigh) {
        platform::Log::info("Raven reset position. He was too high.");
        ResetPosition();
        Reset();
    }
}

void Raven::onTriggerBegin(const platform::Contact& contact) {
    const platform::SceneObject* other = contact.otherObject.get();
    // preventBookCatching also turns away further contacts while a catch is still in progress.
    if (other == nullptr || !other->compareTag("Player") || preventBookCatching) {
        return;
    }
    setAnimator(false);
    PlayAnimationCatch();
    FlyUp();
    if (flyingbookGame) {
        flyingbookGame->BookCaught(false);
    }
    preventBookCatching = true;
    releasing = true;
    services::Timing::Instance().CallAction(kReleaseSeconds, [self = platform::Ref<Raven>(*this)] {
        if (self) {
            self->releaseBook();
        }
    });
}

void Raven::releaseBook() {
    if (flyingbookGame) {
        flyingbookGame->RavenReleaseBook();
    }
    // Leaving Catch lets onTick choose animations again. The second timer starts only now, so
    // catching is allowed 1.5 + 1.5 = 3 s after the catch.
    currentRavenAnimation = RavenAnimation::Fly;
    PlayAnimation("raven-fly");
    services::Timing::Instance().CallAction(kReleaseSeconds, [self = platform::Ref<Raven>(*this)] {
        if (self) {
            self->allowCatching();
        }
    });
}

void Raven::allowCatching() {
    releasing = false;
    // Never during the reward popup, whatever was pending when it opened.
    preventBookCatching = flyingbookGame && flyingbookGame->IsShowingRewardPopup();
}

}  // namespace book
