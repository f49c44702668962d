#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Color.h"
#include "stickers/Minigame.h"

namespace stickers {

// The five games in one place: everything the shell needs to list, enter and decorate a game.
// The order of the entries is the order of the game selection's cards and of the album's double
// pages (card k is pages 2k and 2k + 1), so adding or moving a game is one edit here.
class GamesTable {
public:
    struct Entry {
        Minigame game;
        std::string_view name;        // what the code and the tests call it ("House")
        std::string_view scene;       // the scene the game plays in
        std::string_view introVideo;  // played on the way in
        std::string_view music;       // the scene's music track
        std::string_view preview;     // the card's looping preview video
        std::string_view cardFrame;   // the card's frame picture in the "menu" atlas
        std::string_view poster;      // the sticker shown on the card and the pause screen
        // The pause screen's colours: the dimming over the game and the panel.
        platform::Color shade;
        platform::Color panel;
    };

    static constexpr std::array<Entry, 5> kGames{{
        {Minigame::House,
         "House",
         "HouseGame",
         "video-house",
         "house-music",
         "preview-house",
         "card-house",
         "house-ghost",
         {0.24f, 0.16f, 0.34f, 0.62f},
         {0.99f, 0.86f, 0.70f, 1}},
        {Minigame::Car,
         "Car",
         "RoadDrawingGame",
         "video-car",
         "car-music",
         "preview-car",
         "card-car",
         "car-car",
         {0.14f, 0.26f, 0.20f, 0.60f},
         {0.80f, 0.93f, 0.76f, 1}},
        {Minigame::Book,
         "Book",
         "FlyingBookGame",
         "video-flyingbook",
         "book-music",
         "preview-flyingbook",
         "card-book",
         "book-star",
         {0.30f, 0.18f, 0.12f, 0.60f},
         {1.00f, 0.91f, 0.66f, 1}},
        {Minigame::Downhill,
         "Downhill",
         "DownhillDrivingGame",
         "video-downhill",
         "downhill-music",
         "preview-downhill",
         "card-downhill",
         "downhill-basketball",
         {0.10f, 0.22f, 0.36f, 0.60f},
         {0.78f, 0.90f, 1.00f, 1}},
        {Minigame::Chase,
         "Chase",
         "ChasingFlyingObjectsGame",
         "video-chase",
         "chase-music",
         "preview-chase",
         "card-chase",
         "chase-helicopter",
         {0.12f, 0.24f, 0.40f, 0.60f},
         {0.84f, 0.94f, 1.00f, 1}},
    }};

    static constexpr const Entry& of(Minigame game) {
        for (const Entry& entry : kGames) {
            if (entry.game == game) {
                return entry;
            }
        }
        return kGames[0];  // unreachable: every value has an entry (checked below)
    }

    // The game's place in the card and page order.
    static constexpr std::size_t indexOf(Minigame game) {
        for (std::size_t i = 0; i < kGames.size(); ++i) {
            if (kGames[i].game == game) {
                return i;
            }
        }
        return 0;
    }

    static constexpr const Entry* byScene(std::string_view scene) {
        for (const Entry& entry : kGames) {
            if (entry.scene == scene) {
                return &entry;
            }
        }
        return nullptr;
    }
};

static_assert(GamesTable::of(Minigame::Car).game == Minigame::Car &&
                  GamesTable::of(Minigame::Downhill).game == Minigame::Downhill &&
                  GamesTable::of(Minigame::Chase).game == Minigame::Chase &&
                  GamesTable::of(Minigame::Book).game == Minigame::Book &&
                  GamesTable::of(Minigame::House).game == Minigame::House,
              "every game has an entry");

}  // namespace stickers
