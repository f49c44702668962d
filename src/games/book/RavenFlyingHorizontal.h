#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"

namespace platform {
class PhysicsBody;
}

namespace book {

// The raven flying straight across the sky again and again, rising and sinking a little.
class RavenFlyingHorizontal : public platform::Component {
public:
    // Configured per scene.
    platform::Ref<platform::PhysicsBody> rigidbody;
    platform::Vec3 startPositionLeft{-9, 2, 0};
    float intervalTime = 18.0f;

    void StartFlying();

protected:
    void onEnable() override;
    void onDisable() override;
    void onTick() override;

private:
    platform::Routine flying();
    platform::Routine routine;
};

}  // namespace book
