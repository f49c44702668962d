#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ScreenRect.h"

namespace platform {

// Cuts convex polygons against screen rectangles, carrying texture coordinates and colours, so
// masks and scroll viewports need no stencil buffer.
class Clipper {
public:
    using Polygon = std::vector<Vertex>;

    // The part of `polygon` inside `rect` (empty when none).
    static Polygon inside(const Polygon& polygon, const ScreenRect& rect);
    // The parts of `polygon` outside `rect`, as convex pieces that do not overlap.
    static std::vector<Polygon> outside(const Polygon& polygon, const ScreenRect& rect);
    // The parts inside any of `rects`, without overlaps (each piece drawn once).
    static std::vector<Polygon> insideAny(const Polygon& polygon,
                                          const std::vector<ScreenRect>& rects);
    // The parts outside all of `rects`.
    static std::vector<Polygon> outsideAll(const Polygon& polygon,
                                           const std::vector<ScreenRect>& rects);
    // Cuts the polygon at whole-number texture coordinates and moves each piece's coordinates
    // into 0..1, so a texture repeats across coordinates beyond 1 on back ends that clamp.
    static std::vector<Polygon> repeatTexture(const Polygon& polygon);
};

}  // namespace platform
