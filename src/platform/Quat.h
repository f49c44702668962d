#pragma once

#include "platform/Vec3.h"

namespace platform {

// A unit quaternion for rotations in 3D.
//
// Euler angles are in degrees and applied about z first, then x, then y (q = qy * qx * qz), so a
// flat 2D object turns about the view axis with z alone and a card flips about y.
struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static Quat identity() { return {}; }
    static Quat fromEuler(Vec3 degrees);
    static Quat angleAxis(float degrees, Vec3 axis);

    // Decomposes into Euler angles in [0, 360); at gimbal lock z is 0.
    Vec3 toEuler() const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
    Vec3 rotate(Vec3 v) const;

    Quat operator*(const Quat& o) const;
    bool operator==(const Quat&) const = default;
};

}  // namespace platform
