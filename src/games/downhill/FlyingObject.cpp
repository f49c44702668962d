/*
 * Drives a physics body at a steady velocity, set anew on each physics tick and turned by the
 * object's rotation.
 */
#include "games/downhill/FlyingObject.h"

#include "platform/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace downhill {

void FlyingObject::onCreate() {
    // A body assigned beforehand is kept; otherwise the object's own is used.
    if (!rigidbodyComponent) {
        rigidbodyComponent = object().getComponent<platform::PhysicsBody>();
    }
}

void FlyingObject::onPhysicsTick() {
    platform::PhysicsBody* body = rigidbodyComponent.get();
    if (body == nullptr || body->bodyType() == platform::BodyType::Static) {
        return;
    }
    const platform::Vec3 v =
        transform().rotation().rotate(platform::Vec3{localDirection.x, localDirection.y, 0});
    body->setVelocity({v.x, v.y});
}

void FlyingObject::FlyUp() {
    localDirection = kFlyUpDirection;
}

}  // namespace downhill
