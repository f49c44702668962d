#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stickers/Sticker.h"

namespace stickers {

// The sticker catalogue (the data asset "StickersList"). Within one game's stickers, the order is
// the order in which that game awards them.
struct StickersList {
    std::vector<Sticker> Stickers;

    // Reads {"Stickers": [{"name": ..., "sprite": ...}, ...]}; nothing with `error` set when the
    // file cannot be read or is not such a list.
    static std::optional<StickersList> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace stickers
