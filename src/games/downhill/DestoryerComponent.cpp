/*
 * Removes objects that touch this one: the collision and trigger callbacks, each behind its own
 * switch, hand the contact to one filter, which destroys the other object when its layer or its
 * tag matches.
 */
#include "games/downhill/DestoryerComponent.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/Layers.h"

namespace downhill {

void DestoryerComponent::onCollisionBegin(const platform::Contact& contact) {
    if (DestoryObjectsOnCollisionStart) {
        destroyIfMatching(contact);
    }
}

void DestoryerComponent::onTriggerBegin(const platform::Contact& contact) {
    if (DestoryObjectsOnTriggerStart) {
        destroyIfMatching(contact);
    }
}

void DestoryerComponent::destroyIfMatching(const platform::Contact& contact) {
    platform::SceneObject* other = contact.otherObject.get();
    if (other == nullptr) {
        return;
    }
    // Either test is enough: with kAll the tags no longer matter, and with an empty tag list the
    // layer alone decides.
    const bool layerMatches = DestroyObjectsLayerMask == platform::Layers::kAll ||
                              platform::Layers::inMask(other->layer(), DestroyObjectsLayerMask);
    const bool tagMatches = std::find(DestroyObjectsWithTags.begin(), DestroyObjectsWithTags.end(),
                                      other->tag()) != DestroyObjectsWithTags.end();
    if (layerMatches || tagMatches) {
        engine().destroy(*other);
    }
}

}  // namespace downhill
