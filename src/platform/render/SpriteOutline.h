#pragma once

#include <optional>
#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Sprite.h"

namespace platform {

// Outlines of a sprite's picture, for masks and colliders: baked into the atlas manifest, or
// worked out once per picture from the texture's pixels while it still has them.
class SpriteOutline {
public:
    // The convex hull of the opaque pixels (alpha above half) as fractions of the frame ((0, 0)
    // bottom left, (1, 1) top right), counter-clockwise: the shape a sprite mask covers. The
    // whole frame when neither the outline nor the pixels are at hand; empty when no pixel is
    // opaque.
    static const std::vector<Vec2>& convexHull(const Sprite& sprite);
    // The rectangle of the visible pixels (alpha above 0) in frame pixels from the top left;
    // zero-sized when none is visible, unset when neither the outline nor the pixels are at
    // hand.
    static std::optional<PixelRect> visibleRect(const Sprite& sprite);
    // Pictures whose outlines are remembered (those of freed textures are forgotten).
    static std::size_t cachedCount();
};

}  // namespace platform
