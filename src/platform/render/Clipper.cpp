#include "platform/render/Clipper.h"

namespace platform {
namespace {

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
        const Vertex& b = in[(i + 1) % n];
        const float da = signedDistance(a.position);
        const float db = signedDistance(b.position);
        if (da >= 0.0f) {
            out.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out.push_back(lerp(a, b, da / (da - db)));
        }
    }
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

std::vector<Clipper::Polygon> Clipper::insideAny(const Polygon& polygon,
                                                 const std::vector<ScreenRect>& rects) {
    std::vector<Polygon> result;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        std::vector<Polygon> pieces{inside(polygon, rects[i])};
        if (pieces.front().empty()) {
            continue;
        }
        // Leave out what an earlier rectangle already drew.
        for (std::size_t j = 0; j < i; ++j) {
            std::vector<Polygon> next;
            for (const Polygon& piece : pieces) {
                for (Polygon& part : outside(piece, rects[j])) {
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

std::vector<Clipper::Polygon> Clipper::outsideAll(const Polygon& polygon,
                                                  const std::vector<ScreenRect>& rects) {
    std::vector<Polygon> pieces{polygon};
    for (const ScreenRect& rect : rects) {
        std::vector<Polygon> next;
        for (const Polygon& piece : pieces) {
            for (Polygon& part : outside(piece, rect)) {
                next.push_back(std::move(part));
            }
        }
        pieces = std::move(next);
    }
    return pieces;
}

}  // namespace platform
