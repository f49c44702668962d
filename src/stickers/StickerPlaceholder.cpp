/*
 * Init copies the sticker before touching the image, so Sticker is updated even when ImageEmpty is
 * not set.
 */
#include "stickers/StickerPlaceholder.h"

#include "platform/Engine.h"
#include "stickers/StickerPictures.h"

namespace stickers {

void StickerPlaceholder::Init(const stickers::Sticker& sticker) {
    Sticker = sticker;
    if (platform::Image* image = ImageEmpty.get()) {
        image->setSprite(StickerPictures::of(engine(), sticker));
    }
}

}  // namespace stickers
