/*
 * Builds a smooth curve through points together with a table of distance travelled, so a position
 * can be asked for by its share of the length. The constructor sets the tangents first, because
 * `pieceAt` needs them to sample the curve for the table. `pointAt` searches the table to turn a
 * distance into a piece and a parameter, and `fractionAtPoint` reads it at the control points.
 * With fewer than two points the table stays empty and the length is 0.
 */
#include "platform/tween/SplinePath.h"

#include <algorithm>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace platform {

SplinePath::SplinePath(std::vector<Vec3> points, std::optional<Vec3> startDirection,
                       std::optional<Vec3> endDirection)
    : points_(std::move(points)) {
    const std::size_t n = points_.size();
    if (n < 2) {
        return;
    }
    tangents_.resize(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Half the step between the two neighbours: for x = 0, 1, 4 the middle tangent is 2.
        tangents_[i] = (points_[i + 1] - points_[i - 1]) * 0.5f;
    }
    // A given direction is normalized and scaled by these spans, so only its heading matters, not
    // its length.
    const float firstSpan = Vec3::distance(points_[0], points_[1]);
    const float lastSpan = Vec3::distance(points_[n - 2], points_[n - 1]);
    tangents_[0] =
        startDirection ? startDirection->normalized() * firstSpan : points_[1] - points_[0];
    tangents_[n - 1] =
        endDirection ? endDirection->normalized() * lastSpan : points_[n - 1] - points_[n - 2];

    // One leading zero plus 32 samples per piece: three points make 65 entries.
    cumulative_.reserve((n - 1) * kSamplesPerPiece + 1);
    cumulative_.push_back(0.0f);
    Vec3 previous = points_[0];
    for (std::size_t piece = 0; piece + 1 < n; ++piece) {
        for (int s = 1; s <= kSamplesPerPiece; ++s) {
            const Vec3 p = pieceAt(piece, static_cast<float>(s) / kSamplesPerPiece);
            // Adds up straight chords between samples, so the length is a close approximation of
            // the curve's.
            cumulative_.push_back(cumulative_.back() + Vec3::distance(previous, p));
            previous = p;
        }
    }
}

SplinePath SplinePath::throughChildren(const SceneObject& curve) {
    std::vector<Vec3> points;
    points.reserve(curve.childCount());
    for (std::size_t i = 0; i < curve.childCount(); ++i) {
        points.push_back(curve.child(i).transform().position());
    }
    // Must come before the return below, which reads the first child.
    if (points.empty()) {
        return {};
    }
    return SplinePath(std::move(points), curve.child(0).transform().right());
}

SplinePath SplinePath::throughChildrenLocal(const SceneObject& curve) {
    std::vector<Vec3> points;
    points.reserve(curve.childCount());
    for (std::size_t i = 0; i < curve.childCount(); ++i) {
        points.push_back(curve.child(i).transform().localPosition());
    }
    if (points.empty()) {
        return {};
    }
    return SplinePath(std::move(points),
                      curve.child(0).transform().localRotation().rotate({1, 0, 0}));
}

Vec3 SplinePath::pieceAt(std::size_t piece, float u) const {
    const Vec3 p0 = points_[piece];
    const Vec3 p1 = points_[piece + 1];
    // Returning the ends directly hits the control points without rounding.
    if (u <= 0.0f) {
        return p0;
    }
    if (u >= 1.0f) {
        return p1;
    }
    const Vec3 m0 = tangents_[piece];
    const Vec3 m1 = tangents_[piece + 1];
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Cubic Hermite weights: at u = 0.5 they are 0.5 for each point, 0.125 for `m0` and -0.125 for
    // `m1`.
    return p0 * (2 * u3 - 3 * u2 + 1) + m0 * (u3 - 2 * u2 + u) + p1 * (-2 * u3 + 3 * u2) +
           m1 * (u3 - u2);
}

Vec3 SplinePath::pointAt(float fraction) const {
    if (points_.empty()) {
        return {};
    }
    if (points_.size() == 1 || fraction <= 0.0f) {
        return points_.front();
    }
    if (fraction >= 1.0f) {
        return points_.back();
    }
    const float distance = fraction * length();
    // Finds the first sample at or beyond the distance. It is kept at 1 or more so that `sample -
    // 1` stays valid, even when all points coincide and the distance is 0.
    const auto upper = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    const auto sample = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(1, std::distance(cumulative_.begin(), upper)));
    const float before = cumulative_[sample - 1];
    const float span = cumulative_[sample] - before;
    // Samples that coincide have no span to divide by.
    const float within = span > 0.0f ? (distance - before) / span : 0.0f;
    // With `sample` 41 and `within` 0.5, 40 / 32 picks piece 1 and the remainder 8 gives u = 8.5 /
    // 32, about 0.27.
    const std::size_t piece = (sample - 1) / kSamplesPerPiece;
    const float u =
        (static_cast<float>((sample - 1) % kSamplesPerPiece) + within) / kSamplesPerPiece;
    return pieceAt(piece, u);
}

float SplinePath::fractionAtPoint(std::size_t index) const {
    if (points_.size() < 2 || length() <= 0.0f) {
        return 0.0f;
    }
    // An index past the end counts as the last point, which gives 1.
    index = std::min(index, points_.size() - 1);
    return cumulative_[index * kSamplesPerPiece] / length();
}

}  // namespace platform
