#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace stickers {

// The saved progress of one sticker.
struct StickerCollectionData {
    std::string stickerName;
    std::int32_t amount = 0;  // times earned; 0 = not yet
    bool glued = false;       // glued into the album

    StickerCollectionData() = default;
    StickerCollectionData(std::string name, std::int32_t count, bool isGlued)
        : stickerName(std::move(name)), amount(count), glued(isGlued) {}
};

// Written in this key order: stickerName, amount, glued.
void to_json(nlohmann::ordered_json& json, const StickerCollectionData& data);
// A missing key, or one of the wrong type, leaves its field at the default. "amount" reads as a
// count from 0 to the largest 32-bit number: a whole number as itself (1.0 as 1), a fraction
// rounded down, a number out of range clamped, a number written as text ("1") as that number.
void from_json(const nlohmann::json& json, StickerCollectionData& data);

}  // namespace stickers
