#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/physics/ContactListener.h"

namespace platform {
class PhysicsBody;
}
namespace services {
class SpriteAnimator;
}

namespace downhill {

// A ball (or anything else that hops) coming along the ground towards the cart: it moves at a
// steady horizontal speed and bounces once each time it lands, and can be knocked away by the
// cart, falling through the ground.
class BouncingObject : public platform::Component, public platform::ContactListener {
public:
    float directionForce = 1.0f;  // horizontal velocity between bounces, units per second
    float maxXVelocity = 2.0f;
    float maxYVelocity = 40.0f;
    float jumpForce = 1.0f;  // vertical velocity given at each bounce
    bool canJump = true;
    // The squash-and-stretch frames of the child "Sprite" follow the rhythm of the bounces.
    bool syncJumpWithSpriteAnimator = false;

    platform::Ref<platform::SceneObject> jumpObject;  // the child "Sprite"
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    platform::Ref<platform::PhysicsBody> rigidbody2D;
    platform::Ref<platform::SceneObject> cart;

    bool isTouchingGround = false;
    bool didJump = false;
    bool willDestroy = false;
    float lastJumpDuration = 0.0f;   // seconds of game time between the last two bounces
    float lastJumpStartTime = 0.0f;  // game time of the last bounce

    static constexpr float kFallDownSeconds = 3.5f;

    // Knocked away by the cart: falls through the ground and is gone 3.5 s later. Once only.
    void FallDown();
    // Destroys the object, once.
    void DestroyGameObject();

    void onTriggerBegin(const platform::Contact& contact) override;
    void onTriggerEnd(const platform::Contact& contact) override;

protected:
    void onCreate() override;
    void onPhysicsTick() override;

private:
    static bool isGround(const platform::Contact& contact);
    bool destroyed_ = false;
};

}  // namespace downhill
