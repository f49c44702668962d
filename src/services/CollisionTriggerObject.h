#pragma once

#include "platform/CopyableComponent.h"
#include "platform/physics/ContactListener.h"
#include "services/ColliderEvent.h"
#include "services/CollisionEvent.h"

namespace services {

// Passes its object's contacts on as events, so that a controller elsewhere can hear the
// contacts of a hero or a sensor zone. On a body's object it hears every collider of the body.
class CollisionTriggerObject : public platform::CopyableComponent<CollisionTriggerObject>,
                               public platform::ContactListener {
public:
    CollisionEvent OnCollisionStart;
    CollisionEvent OnCollisionEnd;
    ColliderEvent OnTriggerStart;
    ColliderEvent OnTriggerEnd;

    void onCollisionBegin(const platform::Contact& contact) override;
    void onCollisionEnd(const platform::Contact& contact) override;
    void onTriggerBegin(const platform::Contact& contact) override;
    void onTriggerEnd(const platform::Contact& contact) override;
};

}  // namespace services
