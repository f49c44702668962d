/*
 * Cuts polygons against rectangles, shapes and whole texture repeats, carrying texture coordinates
 * and colours along to the new corners. Nearly all of it rests on one step that cuts a polygon by
 * a line: keeping the inner side of each edge in turn gives the inside, while collecting the outer
 * sides gives the outside as pieces that meet only at their edges. The functions for several
 * shapes build on those for one. Since every edge cuts as an endless line, shapes have to be
 * convex, and polygons are best convex too, as a single cut returns one polygon at most.
 */
#include "platform/render/Clipper.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Texture coordinates and colour move by the same fraction as the position, so a cut leaves the
// picture where it was on the polygon.
Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)}};
}

// Keeps the side where `signedDistance` >= 0 (one Sutherland-Hodgman step).
template <class Distance>
Clipper::Polygon keep(const Clipper::Polygon& in, Distance signedDistance) {
    Clipper::Polygon out;
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        // The last corner pairs with the first, which closes the outline.
        const Vertex& b = in[(i + 1) % n];
        const float da = signedDistance(a.position);
        const float db = signedDistance(b.position);
        if (da >= 0.0f) {
            out.push_back(a);
        }
        // The ends lie on different sides, so da - db can't be zero. With da = 3 and db = -1 the
        // cut is at t = 3 / 4, three quarters of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out.push_back(lerp(a, b, da / (da - db)));
        }
    }
    // Fewer than three corners enclose nothing. Callers test for the empty polygon, and cutting it
    // again just gives another empty one.
    return out.size() >= 3 ? out : Clipper::Polygon{};
}

}  // namespace

Clipper::Polygon Clipper::inside(const Polygon& polygon, const ScreenRect& rect) {
    Polygon p = keep(polygon, [&](Vec2 v) { return v.x - rect.left; });
    p = keep(p, [&](Vec2 v) { return rect.right - v.x; });
    p = keep(p, [&](Vec2 v) { return v.y - rect.top; });
    return keep(p, [&](Vec2 v) { return rect.bottom - v.y; });
}

std::vector<Clipper::Polygon> Clipper::outside(const Polygon& polygon, const ScreenRect& rect) {
    // Peel off the strips left, right, above and below the rectangle in turn.
    std::vector<Polygon> pieces;
    // Moves the part beyond one side from `rest` to `pieces`. Because later sides see only what
    // remains, no area is handed out twice. For a square 0..10 around a rectangle 4..6, left and
    // right take full-height strips 0..4 and 6..10, and above and below get only the columns 4..6.
    auto peel = [&pieces](Polygon& rest, auto outsideDistance) {
        Polygon piece = keep(rest, outsideDistance);
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
        rest = keep(rest, [&](Vec2 v) { return -outsideDistance(v); });
    };
    Polygon rest = polygon;
    peel(rest, [&](Vec2 v) { return rect.left - v.x; });
    peel(rest, [&](Vec2 v) { return v.x - rect.right; });
    peel(rest, [&](Vec2 v) { return rect.top - v.y; });
    peel(rest, [&](Vec2 v) { return v.y - rect.bottom; });
    return pieces;
}

// The cross product tells which side of the edge a point is on, and `winding` turns its sign so
// that the inside is positive whichever way the corners run. For an edge from (0, 0) to (10, 0)
// and a winding of 1, the point (5, 3) gives 10 * 3 = 30 and is kept.
Clipper::Polygon Clipper::inside(const Polygon& polygon, const ScreenShape& shape) {
    Polygon p = polygon;
    const std::size_t n = shape.corners.size();
    for (std::size_t i = 0; i < n && !p.empty(); ++i) {
        const Vec2 a = shape.corners[i];
        const Vec2 edge = shape.corners[(i + 1) % n] - a;
        p = keep(p, [&](Vec2 v) {
            return shape.winding * (edge.x * (v.y - a.y) - edge.y * (v.x - a.x));
        });
    }
    // A shape with fewer than three corners has no inside; `outside` matches this by returning the
    // whole polygon.
    return n >= 3 ? p : Polygon{};
}

std::vector<Clipper::Polygon> Clipper::outside(const Polygon& polygon, const ScreenShape& shape) {
    // Peel off what lies beyond each edge in turn; the rest is inside.
    const std::size_t n = shape.corners.size();
    if (n < 3) {
        return {polygon};
    }
    std::vector<Polygon> pieces;
    Polygon rest = polygon;
    // Stops early once nothing is left to cut, as when the polygon lies wholly beyond one edge.
    for (std::size_t i = 0; i < n && !rest.empty(); ++i) {
        const Vec2 a = shape.corners[i];
        const Vec2 edge = shape.corners[(i + 1) % n] - a;
        const auto beyond = [&](Vec2 v) {
            return -shape.winding * (edge.x * (v.y - a.y) - edge.y * (v.x - a.x));
        };
        Polygon piece = keep(rest, beyond);
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
        rest = keep(rest, [&](Vec2 v) { return -beyond(v); });
    }
    return pieces;
}

// Where shapes overlap, the area belongs to the earliest of them, so a translucent polygon isn't
// blended twice there. Each shape's part is cut by all the shapes before it, so the work grows
// with the square of their number.
std::vector<Clipper::Polygon> Clipper::insideAny(const Polygon& polygon,
                                                 const std::vector<ScreenShape>& shapes) {
    std::vector<Polygon> result;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::vector<Polygon> pieces{inside(polygon, shapes[i])};
        // Also keeps empty polygons out of the result, since the loops below would pass one on for
        // the first shape.
        if (pieces.front().empty()) {
            continue;
        }
        // Leave out what an earlier shape already drew.
        for (std::size_t j = 0; j < i; ++j) {
            std::vector<Polygon> next;
            for (const Polygon& piece : pieces) {
                for (Polygon& part : outside(piece, shapes[j])) {
                    next.push_back(std::move(part));
                }
            }
            pieces = std::move(next);
        }
        for (Polygon& piece : pieces) {
            result.push_back(std::move(piece));
        }
    }
    return result;
}

// Each shape cuts what the earlier ones left over, so only area outside all of them remains. With
// no shapes the polygon comes back whole.
std::vector<Clipper::Polygon> Clipper::outsideAll(const Polygon& polygon,
                                                  const std::vector<ScreenShape>& shapes) {
    std::vector<Polygon> pieces{polygon};
    for (const ScreenShape& shape : shapes) {
        std::vector<Polygon> next;
        for (const Polygon& piece : pieces) {
            for (Polygon& part : outside(piece, shape)) {
                next.push_back(std::move(part));
            }
        }
        pieces = std::move(next);
    }
    return pieces;
}

namespace {

// Splits every piece at each whole number of one texture coordinate it spans.
template <class Coordinate>
std::vector<Clipper::Polygon> splitAt(std::vector<Clipper::Polygon> pieces, Coordinate coord) {
    std::vector<Clipper::Polygon> out;
    for (Clipper::Polygon& piece : pieces) {
        // Needs at least one corner in every piece; `repeatTexture` returns an empty polygon
        // before it gets here.
        float lo = coord(piece[0]);
        float hi = lo;
        for (const Vertex& v : piece) {
            lo = std::min(lo, coord(v));
            hi = std::max(hi, coord(v));
        }
        // Rounds down for negative coordinates too: a span starting at -0.25 begins with the
        // repeat at -1.
        const float first = std::floor(lo);
        // A piece spanning a thousand repeats is a mistake; draw it clamped rather than hang.
        if (hi - first > 1000.0f) {
            out.push_back(std::move(piece));
            continue;
        }
        // A span of 0.5..2.25 runs through k = 0, 1 and 2, and one of 0..2 through 0 and 1 only.
        for (float k = first; k < hi; k += 1.0f) {
            // Clip to k <= coord <= k + 1 by the coordinate itself, not the position.
            Clipper::Polygon part;
            {
                // A copy, because the whole piece is cut afresh for each repeat.
                Clipper::Polygon in = piece;
                for (int side = 0; side < 2 && !in.empty(); ++side) {
                    Clipper::Polygon next;
                    const std::size_t n = in.size();
                    for (std::size_t i = 0; i < n; ++i) {
                        const Vertex& a = in[i];
                        const Vertex& b = in[(i + 1) % n];
                        // Side 0 keeps what is at or above k, side 1 what is at or below k + 1.
                        // `keep` can't do this, as it hands its distance function only the
                        // position.
                        const float da = side == 0 ? coord(a) - k : k + 1.0f - coord(a);
                        const float db = side == 0 ? coord(b) - k : k + 1.0f - coord(b);
                        if (da >= 0.0f) {
                            next.push_back(a);
                        }
                        if ((da >= 0.0f) != (db >= 0.0f)) {
                            next.push_back(lerp(a, b, da / (da - db)));
                        }
                    }
                    in = next.size() >= 3 ? std::move(next) : Clipper::Polygon{};
                }
                part = std::move(in);
            }
            if (part.empty()) {
                continue;
            }
            for (Vertex& v : part) {
                // `coord` returns a reference, so this changes the vertex itself. Positions stay
                // put while 1..2 becomes 0..1, and the last example's parts end up as 0.5..1, 0..1
                // and 0..0.25.
                coord(v) -= k;
            }
            out.push_back(std::move(part));
        }
    }
    return out;
}

}  // namespace

std::vector<Clipper::Polygon> Clipper::repeatTexture(const Polygon& polygon) {
    bool inside = true;
    for (const Vertex& v : polygon) {
        // Exactly 1 still counts as inside, so a polygon showing the whole texture once stays
        // uncut.
        inside = inside && v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f;
    }
    if (inside) {
        return {polygon};
    }
    // The second split works on the pieces of the first, giving a grid: 2 repeats across and 3
    // down make up to 6 pieces.
    auto pieces = splitAt(
        {polygon}, [](auto& v) -> auto& { return v.uv.x; });
    return splitAt(
        std::move(pieces), [](auto& v) -> auto& { return v.uv.y; });
}

}  // namespace platform
