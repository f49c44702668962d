/*
 * Describes a box as four counter-clockwise corners around the local origin, and marks the shape
 * changed when its size is set.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace platform {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::describe(ShapeSink& sink) const {
    // A negative size would otherwise mirror the corners.
    const float hx = std::fabs(size_.x) * 0.5f;
    const float hy = std::fabs(size_.y) * 0.5f;
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    sink.polygon(corners);
}

}  // namespace platform
