#pragma once

#include <span>
#include <vector>

#include "platform/Vec2.h"

namespace platform {

// Splits a simple polygon (convex or not, either winding) into convex pieces of at most
// kMaxPoints points each, counter-clockwise: ear clipping, then neighbouring pieces merged
// while the union stays convex and small enough.
class ConvexDecomposition {
public:
    static constexpr std::size_t kMaxPoints = 8;

    // Repeated and collinear points are dropped first; fewer than three points, or a
    // polygon of no area, gives no pieces.
    static std::vector<std::vector<Vec2>> split(std::span<const Vec2> outline);
    // Twice the signed area: positive for counter-clockwise.
    static float signedArea2(std::span<const Vec2> points);
    static bool isConvex(std::span<const Vec2> counterClockwise);
};

}  // namespace platform
