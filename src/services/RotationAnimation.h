#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace services {

// Turns its object by `speed` degrees every physics step.
class RotationAnimation : public platform::Component {
public:
    platform::Vec3 speed;

protected:
    void onPhysicsTick() override {
        transform().setLocalEulerAngles(transform().localEulerAngles() + speed);
    }
};

}  // namespace services
