#pragma once

#include "platform/CopyableComponent.h"
#include "platform/Ref.h"
#include "platform/toolkit/Image.h"
#include "stickers/Sticker.h"

namespace stickers {

// An interface element that stands for one sticker and shows its picture.
class StickerPlaceholder : public platform::CopyableComponent<StickerPlaceholder> {
public:
    stickers::Sticker Sticker;
    platform::Ref<platform::Image> ImageEmpty;  // configured per element

    // Keeps the sticker and shows its picture (nothing when the picture is missing).
    void Init(const stickers::Sticker& sticker);
};

}  // namespace stickers
