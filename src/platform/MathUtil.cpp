/*
 * Stateless helpers for rounding, clamping, interpolation and angles in degrees. The clamped forms
 * build on the plain ones, and `signedAngle` takes its size from `angle` and only adds a sign.
 */
#include "platform/MathUtil.h"

#include <cmath>
#include <numbers>

namespace platform {

float MathUtil::roundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return std::nearbyint(value);
}

int MathUtil::roundHalfEvenToInt(float value) {
    return static_cast<int>(roundHalfEven(value));
}

float MathUtil::clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float MathUtil::clamp(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

float MathUtil::lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

float MathUtil::lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float MathUtil::angle(Vec3 from, Vec3 to) {
    const float lengths = std::sqrt(from.lengthSquared() * to.lengthSquared());
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would give NaN.
    const float cosine = clamp(Vec3::dot(from, to) / lengths, -1.0f, 1.0f);
    constexpr float radToDeg = 180.0f / std::numbers::pi_v<float>;
    return std::acos(cosine) * radToDeg;
}

float MathUtil::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = angle(from, to);
    // A dot product of exactly zero counts as positive, so opposite directions give 180, not -180.
    return Vec3::dot(axis, Vec3::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

float MathUtil::deltaAngle(float current, float target) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace platform
