/*
 * Flies the body rightwards from a fixed start, over and over, while a sine wave sways it
 * vertically.
 */
#include "games/book/RavenFlyingHorizontal.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/physics/PhysicsBody.h"

namespace book {

void RavenFlyingHorizontal::onEnable() {
    if (rigidbody) {
        rigidbody->setBodyType(platform::BodyType::Kinematic);
    }
}

void RavenFlyingHorizontal::onDisable() {
    stopRoutine(routine);
}

void RavenFlyingHorizontal::StartFlying() {
    // Prevents two loops from resetting the position in turn.
    stopAllRoutines();
    routine = startRoutine(flying());
}

platform::Routine RavenFlyingHorizontal::flying() {
    while (true) {
        transform().setPosition(startPositionLeft);
        if (rigidbody) {
            rigidbody->setVelocity({1, 0});
        }
        // At speed 1, the default 18 s carry it from x = -9 to 9.
        co_await platform::WaitSeconds{intervalTime};
    }
}

void RavenFlyingHorizontal::onTick() {
    if (platform::PhysicsBody* body = rigidbody.get()) {
        const platform::Vec2 v = body->velocity();
        // Keeps the horizontal speed; the vertical one stays within -0.2 to 0.2.
        body->setVelocity({v.x, std::sin(static_cast<float>(engine().time().time())) / 5.0f});
    }
}

}  // namespace book
