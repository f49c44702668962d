/*
 * Drives a hopping object by setting its velocity on each physics tick from flags that the trigger
 * callbacks keep. Touching ground sets isTouchingGround, the next tick bounces and sets didJump,
 * and leaving the ground clears both for the next landing. FallDown ends this cycle through
 * willDestroy and leaves the body to physics until a delayed call destroys the object.
 */
#include "games/downhill/BouncingObject.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/SpriteAnimator.h"
#include "services/Timing.h"

namespace downhill {

void BouncingObject::onCreate() {
    if (platform::SceneObject* sprite = object().findChild("Sprite")) {
        jumpObject = sprite;
        spriteAnimator = sprite->getComponent<services::SpriteAnimator>();
    }
    rigidbody2D = object().getComponent<platform::PhysicsBody>();
    cart = engine().find("DownhillCart");
}

void BouncingObject::onPhysicsTick() {
    platform::PhysicsBody* body = rigidbody2D.get();
    // Once it is knocked away the velocity is no longer written, or the steady speed would undo
    // the push given in FallDown.
    if (willDestroy || body == nullptr) {
        return;
    }
    const float now = static_cast<float>(engine().time().time());
    platform::Vec2 v = body->velocity();
    // The trigger can overlap the ground for several ticks; didJump keeps that to one bounce and
    // one sound.
    if (isTouchingGround && canJump && !didJump) {
        const bool basketball = object().name().find("basketball") != std::string::npos;
        services::SoundManager::Instance().PlaySFX(
            basketball ? services::SoundEffectNames::DownhillBasketballFloorbounce
                       : services::SoundEffectNames::DownhillBallFloorbounce,
            1.0f);
        didJump = true;
        v = {v.x, jumpForce};
        // Taken before the start time is overwritten: bounces at 10.0 and 10.8 give 0.8.
        lastJumpDuration = now - lastJumpStartTime;
        lastJumpStartTime = now;
        platform::Log::info(object().name() +
                            " last jump time:" + std::to_string(lastJumpDuration));
    } else {
        v.x = directionForce;
    }
    // The last bounce's length serves as the guess for the current one: with 0.8 s and a start at
    // 10.8, the frames are halfway at 11.2. A longer flight holds at the end, and the test for
    // zero avoids a division by it.
    if (syncJumpWithSpriteAnimator && lastJumpDuration > 0.0f) {
        if (services::SpriteAnimator* animator = spriteAnimator.get()) {
            animator->SetCurrentAnimationProgress(
                platform::MathUtil::clamp01((now - lastJumpStartTime) / lastJumpDuration));
        }
    }
    // The limits win over the settings: a directionForce of 3 with the default maximum moves at 2.
    // They must not be negative, since std::clamp needs its lower bound first.
    body->setVelocity({std::clamp(v.x, -maxXVelocity, maxXVelocity),
                       std::clamp(v.y, -maxYVelocity, maxYVelocity)});
}

bool BouncingObject::isGround(const platform::Contact& contact) {
    const platform::SceneObject* other = contact.otherObject.get();
    if (other == nullptr || other->getComponent<platform::BoxCollider2D>() == nullptr) {
        return false;
    }
    // A box alone is not enough: the first collider found must be solid, so a trigger zone does
    // not count as ground.
    const auto* first = other->getComponent<platform::Collider2D>();
    return first != nullptr && !first->isTrigger();
}

void BouncingObject::onTriggerBegin(const platform::Contact& contact) {
    // Only the ball's own trigger tells it about the ground; its solid shape bounces off it.
    const platform::Collider2D* own = contact.collider.get();
    if (own != nullptr && own->isTrigger() && isGround(contact)) {
        isTouchingGround = true;
    }
}

void BouncingObject::onTriggerEnd(const platform::Contact& contact) {
    const platform::Collider2D* own = contact.collider.get();
    if (own != nullptr && own->isTrigger() && isGround(contact)) {
        isTouchingGround = false;
        didJump = false;
    }
}

void BouncingObject::FallDown() {
    if (willDestroy) {
        return;
    }
    canJump = false;
    willDestroy = true;
    if (platform::PhysicsBody* body = rigidbody2D.get()) {
        body->addForce({3, 2}, platform::ForceMode::Impulse);
    }
    // With no colliders left, nothing holds the body up and it drops through the ground.
    for (platform::Collider2D* collider :
         object().getComponentsInChildren<platform::Collider2D>(true)) {
        engine().destroy(*collider);
    }
    // The object may be gone before the delay is over, so the callback holds a reference it can
    // test, not a bare this.
    const platform::Ref<BouncingObject> self(*this);
    services::Timing::Instance().CallAction(kFallDownSeconds, [self] {
        if (BouncingObject* ball = self.get()) {
            ball->DestroyGameObject();
        }
    });
}

void BouncingObject::DestroyGameObject() {
    if (destroyed_) {
        return;
    }
    // Set before the destroy call, so a direct call and the delayed one from FallDown together
    // destroy the object once.
    destroyed_ = true;
    engine().destroy(object());
}

}  // namespace downhill
