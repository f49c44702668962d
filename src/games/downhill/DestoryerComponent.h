#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/physics/ContactListener.h"

namespace downhill {

// A zone that removes whatever touches it (of its layers or tags): behind the view it clears
// away the things the cart has passed.
class DestoryerComponent : public platform::Component, public platform::ContactListener {
public:
    bool DestoryObjectsOnCollisionStart = true;
    bool DestoryObjectsOnTriggerStart = true;
    int DestroyObjectsLayerMask = -1;  // -1: every layer
    std::vector<std::string> DestroyObjectsWithTags;

    void onCollisionBegin(const platform::Contact& contact) override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    void destroyIfMatching(const platform::Contact& contact);
};

}  // namespace downhill
