#pragma once

#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace platform {

class Collider2D;

// The first collider a ray meets.
struct RaycastHit {
    Vec2 point;
    Vec2 normal;  // of the surface hit; against the ray when it starts inside
    float distance = 0.0f;
    Ref<Collider2D> collider;
};

}  // namespace platform
