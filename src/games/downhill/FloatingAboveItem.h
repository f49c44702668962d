#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace downhill {

// Keeps its object a fixed height above whatever lies below it (a spawn marker riding with the
// camera keeps to the ground this way).
class FloatingAboveItem : public platform::Component {
public:
    float DistanceFromRaycastHit = 1.0f;
    platform::Vec2 RaycastDirection{0.0f, -1.0f};
    platform::Vec2 RaycastStartOffsetFromCenter{0.0f, 0.0f};
    int RayCastLayer = -1;

    static constexpr float kRayLength = 1000000.0f;

protected:
    void onLateTick() override;
};

}  // namespace downhill
