#pragma once

#include "platform/CopyableComponent.h"

namespace services {

// Keeps its object's 2D body no faster than `maxVelocity`, direction kept; checked every frame.
class VelocityLimitComponent : public platform::CopyableComponent<VelocityLimitComponent> {
public:
    float maxVelocity = 30.0f;

protected:
    void onTick() override;
};

}  // namespace services
