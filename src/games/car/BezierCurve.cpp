#include "games/car/BezierCurve.h"

namespace car {

using platform::Vec3;

Vec3 BezierCurve::bezierValue(float t) const {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    return p0 * (uu * u) + p1 * (3.0f * uu * t) + p2 * (3.0f * u * tt) + p3 * (tt * t);
}

int BezierCurve::pointsOnCurve(Vec3 startPoint, float spacing, std::vector<Vec3>& list) const {
    Vec3 start = startPoint;
    float previousT = 0.0f;
    float previousDistance = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += precision) {
        float distance = Vec3::distance(bezierValue(t), start);
        if (distance >= spacing) {
            // The spacing was passed between the last two steps: go back to where it was
            // reached, as near as a straight line between the steps tells.
            const float f = (spacing - previousDistance) / (distance - previousDistance);
            t = t * f + previousT * (1.0f - f);
            start = bezierValue(t);
            list.push_back(start);
            distance = 0.0f;
        }
        previousT = t;
        previousDistance = distance;
    }
    return static_cast<int>(list.size());
}

}  // namespace car
