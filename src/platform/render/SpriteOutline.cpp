/*
 * Finds which part of a sprite's frame is opaque. Data carried by the sprite itself wins;
 * otherwise, while its texture still has pixels, the alpha bytes are scanned and the result is
 * kept in a process-wide map. Both public queries share that scan, because hull and visible
 * rectangle are worked out together and stored under one key. The map has no lock, so calls must
 * not overlap on different threads.
 */
#include "platform/render/SpriteOutline.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/ConvexHull.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Whether the stored part of the sprite lies on a texture that still has its pixels.
bool pixelsAtHand(const Sprite& sprite) {
    const Texture* texture = sprite.texture.get();
    // These bounds keep every index computed by compute() inside the pixel buffer. They also rule
    // out a zero-sized texture, for which hasPixels() is true although there is nothing to read.
    return texture != nullptr && sprite.width > 0 && sprite.height > 0 && sprite.x >= 0 &&
           sprite.y >= 0 && sprite.storedWidth() > 0 && sprite.storedHeight() > 0 &&
           sprite.x + sprite.storedWidth() <= texture->width() &&
           sprite.y + sprite.storedHeight() <= texture->height() && texture->hasPixels();
}

struct Outline {
    std::vector<Vec2> hull;
    PixelRect visible;
};

// Walks the stored pixels in frame columns and rows (a mirrored part runs right to left).
Outline compute(const Sprite& sprite) {
    const Texture& texture = *sprite.texture;
    const auto& px = texture.pixels();
    const auto w = static_cast<float>(sprite.width);
    const auto h = static_cast<float>(sprite.height);
    const int sw = sprite.storedWidth();
    // The limits start inverted so the first visible pixel sets them all; maxX still at -1
    // afterwards means none was found.
    int minX = sprite.width, minY = sprite.height, maxX = -1, maxY = -1;
    std::vector<Vec2> edges;
    for (int row = 0; row < sprite.storedHeight(); ++row) {
        int first = sprite.width, last = -1;  // opaque frame columns of this row
        for (int col = 0; col < sw; ++col) {
            // Four bytes a pixel, alpha last: in a texture 10 wide, a sprite at (2, 1) starts at
            // alpha byte (1 * 10 + 2) * 4 + 3 = 51.
            const std::size_t at = (static_cast<std::size_t>(sprite.y + row) *
                                        static_cast<std::size_t>(texture.width()) +
                                    static_cast<std::size_t>(sprite.x + col)) *
                                       4 +
                                   3;
            // With trimX 3 and 5 stored columns, a mirrored column 0 lands on frame column 7 and
            // column 4 on 3.
            const int frameX = sprite.trimX + (sprite.mirrored ? sw - 1 - col : col);
            if (px[at] > 0) {
                minX = std::min(minX, frameX);
                maxX = std::max(maxX, frameX);
                minY = std::min(minY, sprite.trimY + row);
                maxY = std::max(maxY, sprite.trimY + row);
            }
            // Faint pixels, alpha 1 to 127, widen the visible rectangle but not the hull.
            if (px[at] > 127) {
                first = std::min(first, frameX);
                last = std::max(last, frameX);
            }
        }
        if (last < 0) {
            continue;
        }
        // The outer corners of the row's first and last opaque pixels; rows run top down.
        const int frameRow = sprite.trimY + row;
        // Flips rows to a bottom-left origin: in a frame 4 high, row 1 spans 0.75 down to 0.5.
        const float top = 1.0f - static_cast<float>(frameRow) / h;
        const float bottom = 1.0f - static_cast<float>(frameRow + 1) / h;
        const float left = static_cast<float>(first) / w;
        const float right = static_cast<float>(last + 1) / w;
        // Pixels between these two lie inside their span, so they could not change a convex hull.
        edges.insert(edges.end(), {{left, top}, {left, bottom}, {right, top}, {right, bottom}});
    }
    Outline outline{platform::convexHull(std::move(edges)), {}};
    if (maxX >= 0) {
        outline.visible = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    return outline;
}

using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int, int, int, bool>;

struct Cached {
    // Weak, so remembering an outline does not keep its texture alive.
    std::weak_ptr<const Texture> texture;
    Outline outline;
};

std::map<Key, Cached>& cache() {
    static std::map<Key, Cached> outlines;
    return outlines;
}

// Null when the pixels are not at hand.
const Outline* outlineOf(const Sprite& sprite) {
    if (!pixelsAtHand(sprite)) {
        return nullptr;
    }
    const Texture* texture = sprite.texture.get();
    // The version makes an edited texture miss and be scanned again; the placement fields tell
    // apart sprites cut from one texture.
    const Key key{texture->id(),        texture->version(),    sprite.x,       sprite.y,
                  sprite.width,         sprite.height,         sprite.trimX,   sprite.trimY,
                  sprite.storedWidth(), sprite.storedHeight(), sprite.mirrored};
    auto& outlines = cache();
    auto found = outlines.find(key);
    if (found == outlines.end()) {
        // The outlines of freed pictures go before a new one comes in.
        std::erase_if(outlines, [](const auto& entry) { return entry.second.texture.expired(); });
        found = outlines.emplace(key, Cached{sprite.texture, compute(sprite)}).first;
    }
    // Map nodes do not move, so this stays valid while others are added, until the texture is
    // freed and a later miss sweeps the entry out.
    return &found->second.outline;
}

}  // namespace

const std::vector<Vec2>& SpriteOutline::convexHull(const Sprite& sprite) {
    static const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (sprite.hull) {
        return *sprite.hull;
    }
    const Outline* outline = outlineOf(sprite);
    return outline != nullptr ? outline->hull : whole;
}

std::optional<PixelRect> SpriteOutline::visibleRect(const Sprite& sprite) {
    if (sprite.visibleRect) {
        return sprite.visibleRect;
    }
    const Outline* outline = outlineOf(sprite);
    return outline != nullptr ? std::optional<PixelRect>(outline->visible) : std::nullopt;
}

// An entry whose texture was freed still counts until the next miss.
std::size_t SpriteOutline::cachedCount() {
    return cache().size();
}

}  // namespace platform
