#pragma once

#include <vector>

#include "platform/CopyableComponent.h"
#include "platform/physics/Collider2D.h"

namespace platform {

// One or more closed outlines in the object's local space (a sprite's outline, say), each a
// simple polygon, convex or not. Each is split into convex pieces that physics can use.
class PolygonCollider2D : public CopyableComponent<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D();
    explicit PolygonCollider2D(std::vector<Vec2> outline);

    ColliderShape shapeType() const override { return ColliderShape::Polygon; }

    void setPoints(std::vector<Vec2> outline) { setPaths({std::move(outline)}); }
    void setPaths(std::vector<std::vector<Vec2>> outlines);
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    // The convex pieces the outlines were split into.
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

protected:
    void describe(ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
    std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace platform
