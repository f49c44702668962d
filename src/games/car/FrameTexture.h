#pragma once

#include <memory>

namespace platform {
struct Sprite;
class Texture;
}  // namespace platform

namespace car {

// A sprite's whole frame as a texture of its own, for meshes whose texture coordinates run
// over a whole texture and repeat past it (the road, the ground). Made from the atlas page's
// pixels, which stay while nothing draws that page directly; one copy a frame while any holder
// keeps it.
class FrameTexture {
public:
    // Null (with a warning) when the page has no pixels to copy.
    static std::shared_ptr<const platform::Texture> of(const platform::Sprite& sprite);
};

}  // namespace car
