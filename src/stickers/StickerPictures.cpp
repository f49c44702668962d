/*
 * Looks the sprite name up in the atlas on each call and stores nothing, so a missing atlas gives
 * null before any sprite lookup.
 */
#include "stickers/StickerPictures.h"

#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"

namespace stickers {

std::shared_ptr<const platform::Sprite> StickerPictures::of(platform::Engine& engine,
                                                            const Sticker& sticker) {
    const auto atlas = platform::Atlases::of(engine).find(kAtlas);
    return atlas ? atlas->sprite(sticker.sprite) : nullptr;
}

}  // namespace stickers
