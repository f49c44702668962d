/*
 * Replaces the line's points, reports the new shape, and later describes it as one chain.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <utility>

namespace platform {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::describe(ShapeSink& sink) const {
    sink.chain(points_);
}

}  // namespace platform
