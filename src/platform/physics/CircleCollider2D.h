#pragma once

#include "platform/CopyableComponent.h"
#include "platform/physics/Collider2D.h"

namespace platform {

// A disc centred on the object (plus offset). Under uneven scaling the larger scale counts.
class CircleCollider2D : public CopyableComponent<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    ColliderShape shapeType() const override { return ColliderShape::Circle; }
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void describe(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
