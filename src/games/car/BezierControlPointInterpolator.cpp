/*
 * Keeps a road's control points and turns them into evenly spaced samples, sampling again only
 * what a change has touched. The editing methods report the first changed index, which lowers the
 * count of segments still right; BuildCurve() then cuts the kept chain there and samples onwards.
 * Each segment hands its last sample and its incoming handle to the next, so segments must be
 * built in order. The overload for a range builds a separate chain and leaves the kept one alone.
 */
#include "games/car/BezierControlPointInterpolator.h"

#include <algorithm>

#include "games/car/BezierCurve.h"
#include "platform/MathUtil.h"

namespace car {

using platform::Vec3;

void BezierControlPointInterpolator::SetSpacing(float value) {
    if (value != spacing) {
        spacing = value;
        changedFrom(0);
    }
}

void BezierControlPointInterpolator::AddControlPoint(Vec3 point) {
    points_.push_back(point);
    changedFrom(points_.size() - 1);
}

// An index past the end is ignored, and writing an equal point keeps the built chain.
void BezierControlPointInterpolator::SetControlPoint(std::size_t index, Vec3 point) {
    if (index >= points_.size() || points_[index] == point) {
        return;
    }
    points_[index] = point;
    changedFrom(index);
}

void BezierControlPointInterpolator::RemoveLastControlPoints(std::size_t count) {
    const std::size_t removed = std::min(count, points_.size());
    if (removed == 0) {
        return;
    }
    points_.resize(points_.size() - removed);
    // The new last point loses its successor, which shapes the segment before it.
    changedFrom(points_.size());
}

void BezierControlPointInterpolator::Reset() {
    points_.clear();
    changedFrom(0);
}

std::optional<Vec3> BezierControlPointInterpolator::lastControlPoint() const {
    if (points_.empty()) {
        return std::nullopt;
    }
    return points_.back();
}

std::optional<Vec3> BezierControlPointInterpolator::secondLastControlPoint() const {
    if (points_.size() < 2) {
        return std::nullopt;
    }
    return points_[points_.size() - 2];
}

void BezierControlPointInterpolator::changedFrom(std::size_t index) {
    chainValid_ = false;
    // Segment i runs from point i - 1 to point i and is shaped by points i - 2 .. i + 1.
    const std::size_t stillRight = index >= 2 ? index - 2 : 0;
    // If point 5 changes, segments 1 to 3 stay right, because segment 4 is shaped by points 2 to
    // 5. The minimum keeps an earlier change nearer the start from being forgotten.
    validSegments_ = std::min(validSegments_, stillRight);
}

Vec3 BezierControlPointInterpolator::sampleSegment(std::size_t i, std::size_t start,
                                                   std::size_t end, Vec3 previousHandle, Vec3 from,
                                                   std::vector<Vec3>& out) const {
    const Vec3 p = points_[i - 1];
    const Vec3 q = points_[i];
    const float chord = (q - p).length();
    // With three or more points the first segment always has a successor.
    const bool first = i == start + 1;
    Vec3 outgoing;
    Vec3 incoming;
    if (i < end) {
        const Vec3 next = points_[i + 1];
        // For points at x = 0, 20 and 40 with the default scales, segment 1 gets its incoming
        // handle at 20 - 0.35 * 20 = 13 and its outgoing one at 0.2 * 20 = 4. Segment 2 mirrors 13
        // through 20 and starts with a handle at 27, so direction and handle length agree on both
        // sides of the control point. Its own incoming handle is at 33.
        incoming = q + (p - next).normalized() * (bezierScaleMiddle * chord);
        outgoing = first ? points_[start] +
                               (incoming - points_[start]).normalized() * (bezierScaleStart * chord)
                         : p * 2.0f - previousHandle;
    } else {
        // The last point has no successor: its handle points back at the segment's own
        // outgoing handle.
        outgoing = p * 2.0f - previousHandle;
        incoming = q + (outgoing - q).normalized() * (bezierScaleMiddle * chord);
    }
    bezierInterpolation(p, outgoing, incoming, q, from, spacing, out);
    return incoming;
}

// The reference is to the kept chain, so a later call after a change alters what the caller sees
// through it.
const std::vector<Vec3>& BezierControlPointInterpolator::BuildCurve() {
    if (chainValid_) {
        return chain_;
    }
    chainValid_ = true;
    const std::size_t n = points_.size();
    if (n < 3) {
        chain_.clear();
        segmentEnds_.clear();
        handles_.clear();
        // Samples of a straight line have no segment records, so a third point must make the next
        // build start from nothing.
        validSegments_ = 0;
        if (n == 2) {
            linearInterpolation(points_[0], points_[1], spacing, chain_);
        }
        return chain_;
    }
    const std::size_t segments = n - 1;
    std::size_t firstToSample = std::min(validSegments_, segments) + 1;
    // With 3 segments still right, sampling resumes at segment 4: the chain is cut to
    // segmentEnds_[2] samples and handles_[2] is the handle to mirror.
    chain_.resize(firstToSample >= 2 ? segmentEnds_[firstToSample - 2] : 0);
    segmentEnds_.resize(segments);
    handles_.resize(segments);
    Vec3 previousHandle = firstToSample >= 2 ? handles_[firstToSample - 2] : Vec3{};
    for (std::size_t i = firstToSample; i <= segments; ++i) {
        // Spacing carries on across control points. With a spacing of 10 on a straight road, a
        // last sample 4 before the control point puts the next one 6 after it.
        const Vec3 from = chain_.empty() ? points_[0] : chain_.back();
        previousHandle = sampleSegment(i, 0, n - 1, previousHandle, from, chain_);
        handles_[i - 1] = previousHandle;
        segmentEnds_[i - 1] = chain_.size();
    }
    validSegments_ = segments;
    return chain_;
}

std::vector<Vec3> BezierControlPointInterpolator::BuildCurve(
    std::size_t startContolPointIndex, std::size_t endControlPointIndex,
    std::optional<Vec3> previousPoint) const {
    std::vector<Vec3> result;
    const std::size_t start = startContolPointIndex;
    // With no points, size() - 1 wraps to the largest value; the next check returns before end is
    // used as an index. Point end counts as the last one even if more follow, so the final segment
    // may differ from the same one in the whole chain.
    const std::size_t end = std::min(endControlPointIndex, points_.size() - 1);
    if (points_.empty() || start >= end) {
        return result;
    }
    // Two points make a straight line counted from the start point; previousPoint plays no part
    // here.
    if (end - start == 1) {
        linearInterpolation(points_[start], points_[end], spacing, result);
        return result;
    }
    Vec3 previousHandle;
    for (std::size_t i = start + 1; i <= end; ++i) {
        const Vec3 from = !result.empty() ? result.back() : previousPoint.value_or(points_[start]);
        previousHandle = sampleSegment(i, start, end, previousHandle, from, result);
    }
    return result;
}

int BezierControlPointInterpolator::linearInterpolation(Vec3 p0, Vec3 p1, float spacing,
                                                        std::vector<Vec3>& list) {
    const float distance = Vec3::distance(p0, p1);
    // Rounding leaves a last gap of about half to one and a half spacings. With a spacing of 10, a
    // distance of 35 gives n = 4 and points at 10, 20 and 30; a distance of 25 gives n = 2 and one
    // point at 10.
    const int n = platform::MathUtil::roundHalfEvenToInt(distance / spacing);
    if (n < 2) {
        return 0;
    }
    const Vec3 step = (p1 - p0).normalized() * spacing;
    for (int k = 1; k < n; ++k) {
        list.push_back(p0 + step * static_cast<float>(k));
    }
    return n - 1;
}

int BezierControlPointInterpolator::bezierInterpolation(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3,
                                                        Vec3 previousPoint, float spacing,
                                                        std::vector<Vec3>& list) {
    const std::size_t before = list.size();
    BezierCurve(p0, p1, p2, p3).pointsOnCurve(previousPoint, spacing, list);
    // pointsOnCurve returns the size of the whole list, so the number added has to come from the
    // size before.
    return static_cast<int>(list.size() - before);
}

}  // namespace car
