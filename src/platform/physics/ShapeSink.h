#pragma once

#include <span>

#include "platform/Vec2.h"

namespace platform {

// Receives a collider's geometry, in the local space of the collider's object (offset
// included); the world turns it into physics shapes or bounds.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;

    virtual void circle(Vec2 center, float radius) = 0;
    // A convex outline of 3 to 8 points.
    virtual void polygon(std::span<const Vec2> points) = 0;
    // An open line through the points: a surface without an inside.
    virtual void chain(std::span<const Vec2> points) = 0;
};

}  // namespace platform
