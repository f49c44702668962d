/*
 * Picks a target on each tick, then on each physics tick pulls the body towards it and caps the
 * speed.
 */
#include "games/book/RavenChasingBookBehaviour.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"

namespace book {

void RavenChasingBookBehaviour::onCreate() {
    if (!flyingBook) {
        flyingBook = engine().findWithTag("Player");
    }
}

// Forces move only a dynamic body, and the other ways of flying leave it kinematic.
void RavenChasingBookBehaviour::onEnable() {
    if (rigidbody) {
        rigidbody->setBodyType(platform::BodyType::Dynamic);
    }
}

void RavenChasingBookBehaviour::onTick() {
    if (BookCaught) {
        targetPosition = nestPosition;
    } else if (flyingBook) {
        targetPosition = flyingBook->transform().position();
    }
}

float RavenChasingBookBehaviour::SpeedLimit() const {
    return maxVelocity * maxVelocityDifficultyMultiplier *
           (BookCaught ? maxVelocityBookCaughtMultiplier : 1.0f);
}

void RavenChasingBookBehaviour::onPhysicsTick() {
    platform::PhysicsBody* body = rigidbody.get();
    if (body == nullptr) {
        return;
    }
    const platform::Vec3 p = transform().position();
    // The pull grows with distance: 4 units away gives a force of 2.
    body->addForce({kPull * (targetPosition.x - p.x), kPull * (targetPosition.y - p.y)});
    const platform::Vec2 v = body->velocity();
    const float limit = SpeedLimit();
    const float speed = v.length();
    if (speed > limit && speed > 0.0f) {
        // Scales both components alike, keeping the direction: speed 3 under a limit of 1.5 is
        // halved.
        body->setVelocity(v * (limit / speed));
    }
}

}  // namespace book
