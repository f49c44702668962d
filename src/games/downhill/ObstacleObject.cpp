/*
 * Takes an obstacle out of play by fixing its body in place and opening up its collider.
 */
#include "games/downhill/ObstacleObject.h"

#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"

namespace downhill {

void ObstacleObject::DisablePermanently() {
    if (auto* body = object().getComponent<platform::PhysicsBody>()) {
        body->setBodyType(platform::BodyType::Static);
    }
    // A trigger still detects overlaps but pushes nothing back.
    if (auto* collider = object().getComponent<platform::Collider2D>()) {
        collider->setTrigger(true);
    }
}

}  // namespace downhill
