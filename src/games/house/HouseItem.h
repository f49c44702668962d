#pragma once

#include <string_view>

namespace house {

// The things that hide; `None` never does. Stored and compared as integers: a thing's sticker is
// entry (value - 1) of the House stickers.
enum class HouseItem {
    None = 0,
    Book = 1,
    Butterfly = 2,
    Frog = 3,
    Ghost = 4,
    Scarf = 5,
    Scissors = 6,
    Socks = 7
};

inline constexpr int kHouseItemCount = 7;  // the things to find, None left out

constexpr std::string_view houseItemName(HouseItem item) {
    switch (item) {
        case HouseItem::None:
            return "None";
        case HouseItem::Book:
            return "Book";
        case HouseItem::Butterfly:
            return "Butterfly";
        case HouseItem::Frog:
            return "Frog";
        case HouseItem::Ghost:
            return "Ghost";
        case HouseItem::Scarf:
            return "Scarf";
        case HouseItem::Scissors:
            return "Scissors";
        case HouseItem::Socks:
            return "Socks";
    }
    return "Unknown";
}

}  // namespace house
