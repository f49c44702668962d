#pragma once

#include "platform/Vec3.h"

namespace platform {

// Small numeric helpers whose exact rounding and clamping the game relies on.
class MathUtil {
public:
    // Rounds to the nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float roundHalfEven(float value);
    static int roundHalfEvenToInt(float value);
    static float clamp01(float value);
    static float clamp(float value, float low, float high);
    // Linear interpolation with t clamped to 0..1.
    static float lerp(float a, float b, float t);
    // Linear interpolation with t used as given.
    static float lerpUnclamped(float a, float b, float t);

    // The angle in degrees (0..180) between two directions; 0 when either is (near) zero.
    static float angle(Vec3 from, Vec3 to);
    // The angle from `from` to `to`, signed by dot(axis, cross(from, to)). With x right, y up
    // and the axis (0, 0, -1) pointing at the viewer, the angle from a heading to the x axis is
    // that heading's anticlockwise angle on the screen (up is 90).
    static float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
    // The shortest turn in degrees (-180..180] from angle `current` to angle `target`.
    static float deltaAngle(float current, float target);
};

}  // namespace platform
