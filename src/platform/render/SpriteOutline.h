#pragma once

#include <vector>

#include "platform/Vec2.h"
#include "platform/render/Sprite.h"

namespace platform {

// The convex hull of a sprite's opaque pixels, as fractions of its rectangle ((0, 0) bottom
// left, (1, 1) top right): the shape a sprite mask covers. Worked out once per sprite picture.
class SpriteOutline {
public:
    // The whole rectangle when the texture's pixels are not at hand; empty when no pixel is
    // opaque.
    static const std::vector<Vec2>& convexHull(const Sprite& sprite);
};

}  // namespace platform
