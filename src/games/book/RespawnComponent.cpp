/*
 * Shifts an entering object by an offset and marks it in both linked zones, so that its arrival
 * does not send it straight back.
 */
#include "games/book/RespawnComponent.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/Layers.h"

namespace book {

void RespawnComponent::onTriggerBegin(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    // The layer's bit must equal the whole mask, so a mask of two layers matches nothing.
    if (triggerObject || other == nullptr ||
        platform::Layers::bit(other->layer()) != respawnObjectMask) {
        return;
    }
    triggerObject = platform::Ref<platform::SceneObject>(*other);
    other->transform().translate(respawnOffset);
    RespawnComponent* partner =
        linkedRespawner ? linkedRespawner->getComponent<RespawnComponent>() : nullptr;
    if (partner == nullptr) {
        platform::Log::warning("LinkedRespawner has no RespawnComponent!");
        return;
    }
    partner->triggerObject = triggerObject;
}

void RespawnComponent::onTriggerEnd(const platform::Contact& contact) {
    // Another object leaving does not free the zone.
    if (contact.otherObject && contact.otherObject == triggerObject) {
        triggerObject = {};
    }
}

}  // namespace book
