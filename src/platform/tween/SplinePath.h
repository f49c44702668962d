#pragma once

#include <optional>
#include <vector>

#include "platform/Vec3.h"

namespace platform {

class SceneObject;

// A smooth path through given points: cubic Hermite pieces with Catmull-Rom tangents, so it
// passes through every point. It is walked by distance along it (`pointAt`), so an object moved
// along it at an even pace has an even speed. A start (or end) direction may be given to shape
// the first (last) piece; otherwise it aims at the neighbouring point.
class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> points, std::optional<Vec3> startDirection = {},
                        std::optional<Vec3> endDirection = {});

    // Through the world positions of a curve object's children, in order. The first child's
    // rotation aims the start: the path leaves along that child's x axis, so turning the first
    // point about z reshapes where the path heads first.
    static SplinePath throughChildren(const SceneObject& curve);
    // The same in the curve's own space (the children's local positions and the first child's
    // local x axis), for a walk carried by the curve (`SplineWalker::setCarrier`).
    static SplinePath throughChildrenLocal(const SceneObject& curve);

    const std::vector<Vec3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // The point `fraction` (0..1) of the way along the path by distance; exactly the first point
    // at 0 and the last at 1.
    Vec3 pointAt(float fraction) const;
    // How far along the path (0..1) the given control point lies.
    float fractionAtPoint(std::size_t index) const;

private:
    // Point on piece `piece` at its own parameter u (0..1).
    Vec3 pieceAt(std::size_t piece, float u) const;

    static constexpr int kSamplesPerPiece = 32;

    std::vector<Vec3> points_;
    std::vector<Vec3> tangents_;
    std::vector<float> cumulative_;  // distance at each sample, kSamplesPerPiece per piece
};

}  // namespace platform
