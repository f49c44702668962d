/*
 * Forwards physics callbacks to public events: collisions pass the whole contact, triggers just
 * the other collider.
 */
#include "services/CollisionTriggerObject.h"

namespace services {

void CollisionTriggerObject::onCollisionBegin(const platform::Contact& contact) {
    OnCollisionStart.invoke(contact);
}

void CollisionTriggerObject::onCollisionEnd(const platform::Contact& contact) {
    OnCollisionEnd.invoke(contact);
}

void CollisionTriggerObject::onTriggerBegin(const platform::Contact& contact) {
    // The reference may be empty when the collider is gone; no event is raised then, as listeners
    // receive a reference that must be valid.
    if (platform::Collider2D* other = contact.otherCollider.get()) {
        OnTriggerStart.invoke(*other);
    }
}

void CollisionTriggerObject::onTriggerEnd(const platform::Contact& contact) {
    if (platform::Collider2D* other = contact.otherCollider.get()) {
        OnTriggerEnd.invoke(*other);
    }
}

}  // namespace services
