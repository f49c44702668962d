#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace services {

// Swings its object around where it started, with game time.
class WobbleAnimation : public platform::Component {
public:
    float Speed = 1.0f;
    platform::Vec2 loopDistance{-1.0f, 0.0f};
    platform::Vec3 initialLocalPosition;

protected:
    void onStart() override;
    void onTick() override;
};

}  // namespace services
