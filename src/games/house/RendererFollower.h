#pragma once

#include "platform/Component.h"

namespace house {

// Shows its object's picture exactly while its parent's picture shows: the front of a drawer
// that is drawn only while the drawer is open.
class RendererFollower : public platform::Component {
protected:
    void onLateTick() override;
};

}  // namespace house
