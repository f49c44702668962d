/*
 * Splits a polygon outline into convex counter-clockwise pieces of limited size. The outline is
 * first cleaned of bad and needless points and turned counter-clockwise; if it is already convex
 * and small enough, it is returned whole. Otherwise ears are clipped into triangles, and
 * neighbouring pieces are joined again while the result stays convex and within the limit.
 * Triangles and merged pieces are lists of indices into the cleaned points, so shared edges are
 * matched exactly, without comparing coordinates.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// In the outline's own units, unlike the turn tests, which scale with the edges.
constexpr float kMergeDistance = 1e-4f;
// Compared with doubled areas, so it stands for an area of 1e-6, about a square 0.001 on a side.
constexpr float kMinArea2 = 2e-6f;

// Twice the signed area of triangle o, a, b: positive when the path o, a, b turns left. For (0,0),
// (1,0), (1,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Relative to the size of the two edges, so that the test does not depend on the units.
bool isTurnLeft(Vec2 a, Vec2 b, Vec2 c) {
    const float scale = (b - a).length() * (c - b).length();
    return cross(a, b, c) > 1e-6f * scale;
}

std::vector<Vec2> clean(std::span<const Vec2> outline) {
    std::vector<Vec2> points;
    for (Vec2 p : outline) {
        // A single NaN or infinity would spoil the areas and turn tests that follow.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        if (points.empty() || Vec2::distance(points.back(), p) > kMergeDistance) {
            points.push_back(p);
        }
    }
    // The outline is a ring, so a last point that repeats the first would make an edge of almost
    // no length.
    while (points.size() > 1 && Vec2::distance(points.front(), points.back()) <= kMergeDistance) {
        points.pop_back();
    }
    // Drop points that lie on the line through their neighbours.
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Vec2 prev = points[(i + points.size() - 1) % points.size()];
            const Vec2 next = points[(i + 1) % points.size()];
            const float scale = (points[i] - prev).length() * (next - points[i]).length();
            if (std::fabs(cross(prev, points[i], next)) <= 1e-6f * scale) {
                // The next point moves into slot i and is skipped by the loop's step. Removal also
                // changes the neighbours' corners, so passes repeat until one removes nothing.
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return points;
}

// On the border counts as inside: a diagonal through a reflex corner is no diagonal.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // A ring may visit the same position twice, as where an outline touches itself; such a point
    // must not block the ear.
    if (p == a || p == b || p == c) {
        return false;
    }
    // Relies on a, b, c being counter-clockwise: the inside is then to the left of all three
    // edges. `earClip` ensures this by testing the turn first.
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Triangles of a counter-clockwise simple polygon, as indices.
std::vector<std::vector<std::size_t>> earClip(const std::vector<Vec2>& points) {
    std::vector<std::size_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = i;
    }
    std::vector<std::vector<std::size_t>> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = points[ring[(i + n - 1) % n]];
            const Vec2 b = points[ring[i]];
            const Vec2 c = points[ring[(i + 1) % n]];
            // A reflex or straight corner cannot be an ear.
            if (!isTurnLeft(a, b, c)) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                // The triangle's own corners are left out; any other ring point inside it means
                // the cut could cross the outline.
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n) {
                    empty = !insideTriangle(points[ring[j]], a, b, c);
                }
            }
            if (empty) {
                ear = i;
            }
        }
        if (ear == n) {
            // Not a simple polygon (it crosses itself): cut the first convex corner anyway so
            // that the outline still gives a usable shape.
            for (std::size_t i = 0; i < n && ear == n; ++i) {
                if (isTurnLeft(points[ring[(i + n - 1) % n]], points[ring[i]],
                               points[ring[(i + 1) % n]])) {
                    ear = i;
                }
            }
            // No corner turns left, so no triangle can be cut. The triangles found so far are kept
            // and the rest of the ring is given up.
            if (ear == n) {
                break;
            }
        }
        // Keeps the ring's order, so the triangle is counter-clockwise too. Each cut removes one
        // point: a simple outline of 6 points gives 3 ears and a last triangle, 4 in all.
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (ring.size() == 3) {
        triangles.push_back(ring);
    }
    return triangles;
}

std::vector<Vec2> toPoints(const std::vector<Vec2>& points, const std::vector<std::size_t>& ids) {
    std::vector<Vec2> out;
    out.reserve(ids.size());
    for (std::size_t id : ids) {
        out.push_back(points[id]);
    }
    return out;
}

// Joins two pieces that share the edge a-b (a then b in `first`, b then a in `second`).
bool tryMerge(const std::vector<Vec2>& points, std::vector<std::size_t>& first,
              const std::vector<std::size_t>& second) {
    const std::size_t n = first.size();
    const std::size_t m = second.size();
    // The two shared points are counted in both pieces: two triangles give 3 + 3 - 2 = 4 points.
    if (n + m - 2 > ConvexDecomposition::kMaxPoints) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = first[i];
        const std::size_t b = first[(i + 1) % n];
        for (std::size_t j = 0; j < m; ++j) {
            // Both pieces run counter-clockwise, so they pass along a shared edge in opposite
            // directions.
            if (second[j] != b || second[(j + 1) % m] != a) {
                continue;
            }
            std::vector<std::size_t> merged;
            for (std::size_t k = 0; k < n; ++k) {
                // With first {0, 1, 2} and second {0, 2, 3}, the shared edge is a = 2, b = 0. This
                // loop gives 0, 1, 2 and the next adds 3.
                merged.push_back(first[(i + 1 + k) % n]);  // b ... a
            }
            for (std::size_t k = 2; k < m; ++k) {
                merged.push_back(second[(j + k) % m]);  // after a, up to before b
            }
            // On refusal `first` is still unchanged, so the caller can try it with another piece.
            if (!ConvexDecomposition::isConvex(toPoints(points, merged))) {
                return false;
            }
            first = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

// Twice the area by the shoelace formula, positive for counter-clockwise points, negative for
// clockwise and 0 for none. The counter-clockwise unit square gives 2.
float ConvexDecomposition::signedArea2(std::span<const Vec2> points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}

// Expects counter-clockwise order: a clockwise square fails at its first corner. Straight corners
// pass, since a merge may leave a point in the middle of a side.
bool ConvexDecomposition::isConvex(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 c = points[(i + 2) % n];
        const float scale = (b - a).length() * (c - b).length();
        if (cross(a, b, c) < -1e-6f * scale) {
            return false;
        }
    }
    return true;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::split(std::span<const Vec2> outline) {
    std::vector<Vec2> points = clean(outline);
    // An empty result tells the caller that the outline encloses no usable area.
    if (points.size() < 3 || std::fabs(signedArea2(points)) < kMinArea2) {
        return {};
    }
    if (signedArea2(points) < 0.0f) {
        // The ear test, the inside test and `isConvex` all take left turns as convex, so the order
        // must be settled before any of them runs.
        std::reverse(points.begin(), points.end());
    }
    if (points.size() <= kMaxPoints && isConvex(points)) {
        return {points};
    }

    std::vector<std::vector<std::size_t>> pieces = earClip(points);
    bool merged = true;
    // The search starts over after each merge, because the grown piece may now fit one that was
    // refused before. Every merge removes a piece, so the loop ends.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                if (tryMerge(points, pieces[i], pieces[j])) {
                    // j is greater than i, so erasing it leaves the grown piece in its place.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }

    std::vector<std::vector<Vec2>> result;
    for (const auto& piece : pieces) {
        std::vector<Vec2> p = toPoints(points, piece);
        // The signed test drops slivers and also pieces that wind clockwise, which a self-crossing
        // outline can leave as its last triangle.
        if (signedArea2(p) >= kMinArea2) {
            result.push_back(std::move(p));
        }
    }
    return result;
}

}  // namespace platform
