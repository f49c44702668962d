#pragma once

#include "platform/CopyableComponent.h"
#include "platform/physics/Collider2D.h"

namespace platform {

// A rectangle centred on the object (plus offset), `size` wide and high before scaling.
class BoxCollider2D : public CopyableComponent<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    ColliderShape shapeType() const override { return ColliderShape::Box; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void describe(ShapeSink& sink) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace platform
