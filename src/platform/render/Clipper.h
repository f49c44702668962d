#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/ScreenShape.h"

namespace platform {

// Cuts convex polygons against screen rectangles and convex shapes, carrying texture coordinates
// and colours, so masks and scroll viewports need no stencil buffer.
class Clipper {
public:
    using Polygon = std::vector<Vertex>;

    // The part of `polygon` inside `rect` (empty when none).
    static Polygon inside(const Polygon& polygon, const ScreenRect& rect);
    // The parts of `polygon` outside `rect`, as convex pieces that do not overlap.
    static std::vector<Polygon> outside(const Polygon& polygon, const ScreenRect& rect);
    // The same against a convex shape.
    static Polygon inside(const Polygon& polygon, const ScreenShape& shape);
    static std::vector<Polygon> outside(const Polygon& polygon, const ScreenShape& shape);
    // The parts inside any of `shapes`, without overlaps (each piece drawn once).
    static std::vector<Polygon> insideAny(const Polygon& polygon,
                                          const std::vector<ScreenShape>& shapes);
    // The parts outside all of `shapes`.
    static std::vector<Polygon> outsideAll(const Polygon& polygon,
                                           const std::vector<ScreenShape>& shapes);
    // Cuts the polygon at whole-number texture coordinates and moves each piece's coordinates
    // into 0..1, so a texture repeats across coordinates beyond 1 on back ends that clamp.
    static std::vector<Polygon> repeatTexture(const Polygon& polygon);
};

}  // namespace platform
