#pragma once

#include "platform/physics/Contact.h"

namespace platform {

// Implemented by components that want to hear of contacts. A component on a collider's object
// hears that collider's contacts; a component on a body's object also hears those of every
// collider that belongs to the body (colliders on its children included).
//
// Notices come after the physics step, never from inside it, and only to components that are
// active and enabled. Both sides hear, the side of the older collider first. Begin and end
// alternate for each pair of colliders; an end also comes at once when either collider is
// switched off, loses its object or is destroyed.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    virtual void onCollisionBegin(const Contact& /*contact*/) {}
    virtual void onCollisionEnd(const Contact& /*contact*/) {}
    virtual void onTriggerBegin(const Contact& /*contact*/) {}
    virtual void onTriggerEnd(const Contact& /*contact*/) {}
};

}  // namespace platform
