#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace platform {
class PhysicsBody;
}

namespace downhill {

// Something flying through the air at a steady velocity in its own frame (a paper plane, a
// towel in the wind). A static body means it is being carried into the cart's box.
class FlyingObject : public platform::Component {
public:
    platform::Vec2 localDirection;  // units per second, in the object's own frame
    platform::Ref<platform::PhysicsBody> rigidbodyComponent;

    static constexpr platform::Vec2 kFlyUpDirection{2.0f, 6.0f};

    // Climbs away steeply (the special object that hit the hovering cart).
    void FlyUp();

protected:
    void onCreate() override;
    void onPhysicsTick() override;
};

}  // namespace downhill
