#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace scenes {

// Moves its object round a circle, for showing trails.
class OrbitMotion : public platform::Component {
public:
    platform::Vec3 centre;
    float radius = 1.0f;
    float degreesPerSecond = 90.0f;
    float startDegrees = 0.0f;

protected:
    void onTick() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace scenes
