#pragma once

#include "platform/Color.h"
#include "platform/Vec3.h"

namespace platform {

// Blends a towards b by k (0 gives exactly a, 1 exactly b; beyond 0..1 it extrapolates, which
// back and elastic curves use). Written as a(1 - k) + bk so both ends are exact.
inline float interpolate(float a, float b, float k) {
    return a * (1.0f - k) + b * k;
}

inline Vec3 interpolate(Vec3 a, Vec3 b, float k) {
    return {interpolate(a.x, b.x, k), interpolate(a.y, b.y, k), interpolate(a.z, b.z, k)};
}

inline Color interpolate(Color a, Color b, float k) {
    return {interpolate(a.r, b.r, k), interpolate(a.g, b.g, k), interpolate(a.b, b.b, k),
            interpolate(a.a, b.a, k)};
}

}  // namespace platform
