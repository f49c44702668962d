#pragma once

#include <vector>

#include "platform/Vec3.h"

namespace car {

// One cubic Bézier segment of a road, sampled into points one spacing apart.
class BezierCurve {
public:
    platform::Vec3 p0, p1, p2, p3;
    // The parameter step of the sampling walk.
    float precision = 0.001f;

    BezierCurve(platform::Vec3 start, platform::Vec3 startHandle, platform::Vec3 endHandle,
                platform::Vec3 end)
        : p0(start), p1(startHandle), p2(endHandle), p3(end) {}

    platform::Vec3 bezierValue(float t) const;
    // Walks the curve from its start and appends a point each time the curve is `spacing`
    // (straight-line distance) from the last point appended, `startPoint` counting as the first.
    // Returns the list's new size.
    int pointsOnCurve(platform::Vec3 startPoint, float spacing,
                      std::vector<platform::Vec3>& list) const;
};

}  // namespace car
