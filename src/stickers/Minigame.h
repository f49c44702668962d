#pragma once

#include <string_view>

namespace stickers {

// The five minigames. The lowercase name of a value is the prefix of that game's sticker names.
enum class Minigame { Car = 0, Downhill = 1, Chase = 2, Book = 3, House = 4 };

constexpr std::string_view lowercaseName(Minigame game) {
    switch (game) {
        case Minigame::Car:
            return "car";
        case Minigame::Downhill:
            return "downhill";
        case Minigame::Chase:
            return "chase";
        case Minigame::Book:
            return "book";
        case Minigame::House:
            return "house";
    }
    return "";
}

}  // namespace stickers
