/*
 * Keeps two forms of the same shape in step: the outlines as given and the convex pieces cut from
 * them. Only the pieces go to the sink, whose polygons must be convex.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <utility>

#include "platform/physics/ConvexDecomposition.h"

namespace platform {

PolygonCollider2D::PolygonCollider2D()
    : PolygonCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> outline) {
    paths_.push_back(std::move(outline));
    pieces_ = ConvexDecomposition::split(paths_.front());
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> outlines) {
    paths_ = std::move(outlines);
    pieces_.clear();
    for (const auto& path : paths_) {
        for (auto& piece : ConvexDecomposition::split(path)) {
            pieces_.push_back(std::move(piece));
        }
    }
    // Comes last, when the pieces already match the new outlines.
    shapeChanged();
}

void PolygonCollider2D::describe(ShapeSink& sink) const {
    for (const auto& piece : pieces_) {
        sink.polygon(piece);
    }
}

}  // namespace platform
