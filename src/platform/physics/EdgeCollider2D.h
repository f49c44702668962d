#pragma once

#include <vector>

#include "platform/CopyableComponent.h"
#include "platform/physics/Collider2D.h"

namespace platform {

// An open line through points in the object's local space: a surface that bodies rest on and
// rays hit, with no inside. Points closer together than half a centimetre are merged.
class EdgeCollider2D : public CopyableComponent<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    ColliderShape shapeType() const override { return ColliderShape::Edge; }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void describe(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace platform
