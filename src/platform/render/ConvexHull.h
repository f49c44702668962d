#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// The convex hull of a set of points (Andrew's monotone chain), counter-clockwise with y up,
// without collinear points; empty for fewer than three distinct points. Header-only so that the
// atlas baker and the engine outline sprites with the same code. `P` has members x and y.
template <class P>
std::vector<P> convexHull(std::vector<P> points) {
    const auto cross = [](const P& o, const P& a, const P& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::sort(points.begin(), points.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const P& a, const P& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3) {
        return {};
    }
    std::vector<P> hull(points.size() * 2);
    std::size_t k = 0;
    for (const P& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace platform
