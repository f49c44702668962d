#pragma once

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace platform {

class Collider2D;
class PhysicsBody;

// One side's view of a contact between two colliders, handed to ContactListener handlers.
// References read null once their targets are destroyed, so a handler may keep the notice.
struct Contact {
    Ref<Collider2D> collider;  // ours: on the listener's object or under its body
    Ref<Collider2D> otherCollider;
    Ref<SceneObject> otherObject;  // the other collider's object
    Ref<PhysicsBody> otherBody;    // the body the other collider belongs to, if any
    bool isTrigger = false;        // either collider is a trigger
};

}  // namespace platform
