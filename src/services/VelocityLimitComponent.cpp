/*
 * Scales the body's velocity down when its length exceeds the limit. With limit 30, velocity (30,
 * 40) has speed 50, so k is 0.6 and the result (18, 24).
 */
#include "services/VelocityLimitComponent.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace services {

void VelocityLimitComponent::onTick() {
    auto* body = object().getComponent<platform::PhysicsBody>();
    if (body == nullptr) {
        return;
    }
    const platform::Vec2 velocity = body->velocity();
    const float speed = std::hypot(velocity.x, velocity.y);
    if (speed > maxVelocity) {
        const float k = maxVelocity / speed;
        body->setVelocity({velocity.x * k, velocity.y * k});
    }
}

}  // namespace services
