#pragma once

namespace platform {

// Surface of a collider. Touching colliders use the geometric mean of their frictions and the
// larger bounciness.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0: no bounce, 1: keeps all its speed
};

}  // namespace platform
