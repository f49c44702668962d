#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"

namespace book {

// One of a pair of zones: an object of the masked layer entering it is moved by the offset into
// the partner zone, which then leaves it alone until it has gone out again.
class RespawnComponent : public platform::Component, public platform::ContactListener {
public:
    int respawnObjectMask = 0;                             // configured: one layer's bit
    platform::Ref<platform::SceneObject> linkedRespawner;  // configured
    platform::Vec3 respawnOffset;                          // configured
    platform::Ref<platform::SceneObject> triggerObject;

protected:
    void onTriggerBegin(const platform::Contact& contact) override;
    void onTriggerEnd(const platform::Contact& contact) override;
};

}  // namespace book
