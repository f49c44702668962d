#pragma once

#include <string>

namespace stickers {

// A catalogue entry: the sticker's unique name (its game's lowercase name first; also the name of
// its slot on the album pages) and its picture, named as a sprite of the baked sticker atlas.
struct Sticker {
    std::string name;
    std::string sprite;

    Sticker() = default;
    Sticker(std::string stickerName, std::string spriteName)
        : name(std::move(stickerName)), sprite(std::move(spriteName)) {}
};

}  // namespace stickers
