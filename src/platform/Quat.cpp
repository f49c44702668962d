/*
 * Builds, combines and applies rotations held as quaternions, and converts them to and from Euler
 * angles in degrees. `fromEuler` multiplies three axis turns, and `toEuler` undoes that exact
 * order through matrix entries, so the two must change together. `rotate` and `toEuler` use
 * formulas that hold only at unit length and do not normalise first.
 */
#include "platform/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    // A quaternion stores half the turn: 90 degrees uses the sine and cosine of 45.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

// The product turns by `o` first and then by this one, so swapping the operands changes the
// result.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(w * w + x * x + y * y + z * z);
    if (len < 1e-8f) {
        return identity();
    }
    return {w / len, x / len, y / len, z / len};
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Vec3 Quat::toEuler() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that the decomposition needs.
    const float r02 = 2.0f * (x * z + w * y);
    const float r12 = 2.0f * (y * z - w * x);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + w * z);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    const float r00 = 1.0f - 2.0f * (y * y + z * z);
    const float r20 = 2.0f * (x * z - w * y);

    // Rounding can carry the entry slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // With x near 90 or 270 degrees, y and z turn about the same line and the entries used
        // above nearly vanish. The whole turn goes to y: with z at 0, r20 is -sin y and r00 is cos
        // y.
        ey = std::atan2(-r20, r00);
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

}  // namespace platform
