#pragma once

#include "platform/Component.h"

namespace downhill {

// Something on the ground the hero has to jump over. Once hit or passed it stays where it is
// but no longer stops the cart.
class ObstacleObject : public platform::Component {
public:
    void DisablePermanently();
};

}  // namespace downhill
