/*
 * Gives the bounds, overlap and point tests for rectangles whose y grows downwards, so top is the
 * smaller y.
 */
#pragma once

#include <algorithm>

#include "platform/Vec2.h"

namespace platform {

// An axis-aligned rectangle in screen pixels.
struct ScreenRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // Points on the edges count as inside.
    bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool empty() const { return right <= left || bottom <= top; }
    // Rectangles that do not overlap give an inverted result, such as left 10 and right 5, which
    // empty() reports as empty.
    ScreenRect intersect(const ScreenRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // Needs at least one point, since the first seeds all four sides.
    static ScreenRect bounding(const Vec2* points, int count) {
        ScreenRect r{points[0].x, points[0].y, points[0].x, points[0].y};
        for (int i = 1; i < count; ++i) {
            r.left = std::min(r.left, points[i].x);
            r.right = std::max(r.right, points[i].x);
            r.top = std::min(r.top, points[i].y);
            r.bottom = std::max(r.bottom, points[i].y);
        }
        return r;
    }
};

}  // namespace platform
