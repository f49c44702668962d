#pragma once

#include <memory>

#include "platform/CopyableComponent.h"
#include "platform/render/Sprite.h"

namespace platform {

// A region, the convex outline of its sprite's opaque pixels on screen, that sprites with a mask
// interaction are shown only inside or only outside of. Switched with the enabled flag.
class SpriteMask : public CopyableComponent<SpriteMask> {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace platform
