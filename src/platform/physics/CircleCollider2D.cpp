/*
 * Describes a circle at the local origin, a negative radius counting as positive, and marks the
 * shape changed when the radius is set.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

namespace platform {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::describe(ShapeSink& sink) const {
    sink.circle({0.0f, 0.0f}, std::fabs(radius_));
}

}  // namespace platform
