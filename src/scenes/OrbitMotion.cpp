/*
 * Moves its object at a constant angular speed, working out each position from the total elapsed
 * time rather than from the last position.
 */
#include "scenes/OrbitMotion.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace scenes {

void OrbitMotion::onTick() {
    elapsed_ += engine().time().deltaTime();
    const float a =
        (startDegrees + degreesPerSecond * elapsed_) * std::numbers::pi_v<float> / 180.0f;
    transform().setPosition(centre + platform::Vec3{std::cos(a) * radius, std::sin(a) * radius, 0});
}

}  // namespace scenes
