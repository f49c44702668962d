#pragma once

#include <memory>

#include "stickers/Sticker.h"

namespace platform {
class Engine;
struct Sprite;
}  // namespace platform

namespace stickers {

// The baked pictures of the stickers (the atlas "stickers").
class StickerPictures {
public:
    static constexpr const char* kAtlas = "stickers";
    // The sticker's picture, or null when the atlas or the sprite is missing.
    static std::shared_ptr<const platform::Sprite> of(platform::Engine& engine,
                                                      const Sticker& sticker);
};

}  // namespace stickers
