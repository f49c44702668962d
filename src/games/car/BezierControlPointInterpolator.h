#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Vec3.h"

namespace car {

// The control points of a road and the smooth chain of cubic segments through them, sampled
// one spacing apart. Each control point's handles lie along the line from its neighbour before
// to its neighbour after, so the chain is smooth at every control point.
//
// The whole chain (`BuildCurve()`) is kept between calls: a segment depends only on the two
// control points before it and the one after it, so when points change at the end of the road
// only the last segments are sampled again, and the result is exactly what sampling the whole
// chain afresh gives.
class BezierControlPointInterpolator {
public:
    float bezierScaleStart = 0.2f;    // the first handle, as a fraction of its segment's chord
    float bezierScaleMiddle = 0.35f;  // every other handle
    bool debug = false;               // development drawing only; nothing is drawn here

    float Spacing() const { return spacing; }
    void SetSpacing(float value);

    const std::vector<platform::Vec3>& controlPoints() const { return points_; }
    std::size_t controlPointCount() const { return points_.size(); }
    void AddControlPoint(platform::Vec3 point);
    void SetControlPoint(std::size_t index, platform::Vec3 point);
    // Removes the last `count` control points (all of them when there are fewer).
    void RemoveLastControlPoints(std::size_t count);
    // Removes every control point.
    void Reset();

    std::optional<platform::Vec3> lastControlPoint() const;
    std::optional<platform::Vec3> secondLastControlPoint() const;

    // The samples of the whole chain.
    const std::vector<platform::Vec3>& BuildCurve();
    // The samples of the chain through control points start .. end, from `previousPoint` when
    // given (else from the first of them).
    std::vector<platform::Vec3> BuildCurve(std::size_t startContolPointIndex,
                                           std::size_t endControlPointIndex,
                                           std::optional<platform::Vec3> previousPoint) const;

    // The points of a straight line from p0 towards p1, one spacing apart, neither end
    // included; returns how many were appended.
    static int linearInterpolation(platform::Vec3 p0, platform::Vec3 p1, float spacing,
                                   std::vector<platform::Vec3>& list);
    // Samples the cubic p0, p1, p2, p3 one spacing apart, counting from `previousPoint`;
    // returns how many were appended.
    static int bezierInterpolation(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2,
                                   platform::Vec3 p3, platform::Vec3 previousPoint, float spacing,
                                   std::vector<platform::Vec3>& list);

private:
    // Samples segment i (from point i - 1 to point i) of the chain over points start .. end
    // onto `out`, from `from` (the last sample so far). `previousHandle` is the incoming handle
    // of the segment before (unused for the first); returns this segment's incoming handle.
    platform::Vec3 sampleSegment(std::size_t i, std::size_t start, std::size_t end,
                                 platform::Vec3 previousHandle, platform::Vec3 from,
                                 std::vector<platform::Vec3>& out) const;
    // Segments from the first one that `index` changes on have to be sampled again.
    void changedFrom(std::size_t index);

    float spacing = 10.0f;
    std::vector<platform::Vec3> points_;

    // The whole chain as last built: its samples, and for each segment the number of samples
    // after it and its incoming handle. Segments 1 .. validSegments_ are still right.
    std::vector<platform::Vec3> chain_;
    std::vector<std::size_t> segmentEnds_;
    std::vector<platform::Vec3> handles_;
    std::size_t validSegments_ = 0;
    bool chainValid_ = false;
};

}  // namespace car
