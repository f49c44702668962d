#pragma once

#include <utility>
#include <vector>

#include "platform/Vec2.h"

namespace platform {

// A convex polygon in screen pixels: the region a sprite mask covers.
struct ScreenShape {
    std::vector<Vec2> corners;
    // +1 when the corners run clockwise on screen (y down), -1 otherwise; the inside of each edge
    // is where `winding` times the cross product is positive.
    float winding = 1.0f;

    static ScreenShape of(std::vector<Vec2> convexCorners) {
        float area = 0.0f;
        for (std::size_t i = 0; i < convexCorners.size(); ++i) {
            const Vec2 a = convexCorners[i];
            const Vec2 b = convexCorners[(i + 1) % convexCorners.size()];
            area += a.x * b.y - b.x * a.y;
        }
        return {std::move(convexCorners), area >= 0.0f ? 1.0f : -1.0f};
    }
};

}  // namespace platform
