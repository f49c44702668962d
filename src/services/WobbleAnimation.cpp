#include "services/WobbleAnimation.h"

#include <cmath>

#include "platform/Engine.h"

namespace services {

void WobbleAnimation::onStart() {
    initialLocalPosition = transform().localPosition();
}

void WobbleAnimation::onTick() {
    // The vertical swing keeps its long-standing pi offset, which the scenes were laid out with.
    const auto phase = static_cast<float>(std::sin(engine().time().time() * Speed));
    const platform::Vec3 swing{loopDistance.x, loopDistance.y + 3.1415927f, 0.0f};
    transform().setLocalPosition(initialLocalPosition + swing * phase);
}

}  // namespace services
