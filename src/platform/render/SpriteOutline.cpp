#include "platform/render/SpriteOutline.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/Texture.h"

namespace platform {
namespace {

using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int>;

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise in the sprite's own (y up) frame.
std::vector<Vec2> hullOf(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return {};
    }
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> compute(const Sprite& sprite) {
    const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Texture* texture = sprite.texture.get();
    if (texture == nullptr || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.x + sprite.width > texture->width() ||
        sprite.y + sprite.height > texture->height() || texture->pixels().empty()) {
        return whole;
    }
    const auto& px = texture->pixels();
    const auto w = static_cast<float>(sprite.width);
    const auto h = static_cast<float>(sprite.height);
    std::vector<Vec2> edges;
    for (int row = 0; row < sprite.height; ++row) {
        int first = -1;
        int last = -1;
        for (int col = 0; col < sprite.width; ++col) {
            const std::size_t at = (static_cast<std::size_t>(sprite.y + row) *
                                        static_cast<std::size_t>(texture->width()) +
                                    static_cast<std::size_t>(sprite.x + col)) *
                                       4 +
                                   3;
            if (px[at] > 127) {
                first = first < 0 ? col : first;
                last = col;
            }
        }
        if (first < 0) {
            continue;
        }
        // The outer corners of the row's first and last opaque pixels; rows run top down.
        const float top = 1.0f - static_cast<float>(row) / h;
        const float bottom = 1.0f - static_cast<float>(row + 1) / h;
        const float left = static_cast<float>(first) / w;
        const float right = static_cast<float>(last + 1) / w;
        edges.insert(edges.end(), {{left, top}, {left, bottom}, {right, top}, {right, bottom}});
    }
    return hullOf(std::move(edges));
}

}  // namespace

const std::vector<Vec2>& SpriteOutline::convexHull(const Sprite& sprite) {
    static std::map<Key, std::vector<Vec2>> outlines;
    const Texture* texture = sprite.texture.get();
    const Key key{texture != nullptr ? texture->id() : 0,
                  texture != nullptr ? texture->version() : 0,
                  sprite.x,
                  sprite.y,
                  sprite.width,
                  sprite.height};
    auto found = outlines.find(key);
    if (found == outlines.end()) {
        found = outlines.emplace(key, compute(sprite)).first;
    }
    return found->second;
}

}  // namespace platform
