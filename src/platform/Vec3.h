/*
 * A small value type of three floats with componentwise arithmetic. Operands are passed by value
 * and the compound operators assign the result of the plain ones, so a vector may safely be
 * combined with itself. Functions that need a square root are not constexpr; the others can run at
 * compile time.
 */
#pragma once

#include <cmath>

#include "platform/Vec2.h"

namespace platform {

// A position, direction or scale in world units; z is depth (negative is nearer the viewer).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // With z left out, {x, y} gives a vector at depth 0.
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    constexpr explicit Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Has no zero check: dividing by 0 gives infinities or NaN.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison without tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    // A (near) zero vector normalises to zero, never to NaN.
    Vec3 normalized() const {
        const float len = length();
        // (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }

    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        // Order matters: x cross y is +z, and swapping the operands negates the result.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace platform
