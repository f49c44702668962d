#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "stickers/Minigame.h"

namespace stickers {

// Where everything lies on the album's pages, in world units. The scene builds the places from
// it and the page art program draws each place's outline from it, so the two always agree.
//
// A position on a page is given as the child sees it: from the middle of the page, x to the
// right, y up, whichever side of the spine the page lies on. Plain data only: the art program
// includes this header too.
class AlbumLayout {
public:
    enum class Side { Left, Right };

    struct Place {
        Minigame game;
        Side side;
        std::string_view sticker;  // the place is named like the sticker it holds
        float x;
        float y;
    };

    static constexpr float kPageWidth = 4.4f;
    static constexpr float kPageHeight = 6.0f;
    // A place's square: the glued sticker's picture and its outline on the page.
    static constexpr float kPlaceSize = 1.4f;
    // The band along the top of every page: the counter on the left pages, the game's title
    // picture on the right ones.
    static constexpr float kBandY = 2.42f;
    static constexpr float kCounterIconX = -0.62f;
    static constexpr float kCounterTextX = 0.42f;
    static constexpr float kCounterIconSize = 0.86f;

    // The hard cover round the pages (half its width and height), and the spine down its middle.
    // The cover is drawn in pieces, since the pages hide its middle: a strip along each edge
    // (`kCoverStrip` deep from the cover's edge; the side strips overlap the others by
    // `kCoverOverlap` so no seam shows) and a plain lining inside, stretched from a few pixels.
    static constexpr float kCoverHalfWidth = 4.68f;
    static constexpr float kCoverHalfHeight = 3.3f;
    static constexpr float kCoverStrip = 0.46f;
    static constexpr float kCoverOverlap = 0.04f;
    static constexpr float kSpineHalfWidth = 0.36f;

    // A piece of the cover: its rectangle in the book's space (y up, from the spine's middle).
    struct Piece {
        std::string_view sprite;
        float left;
        float bottom;
        float right;
        float top;
    };
    static constexpr float kInnerX = kCoverHalfWidth - kCoverStrip;
    static constexpr float kInnerY = kCoverHalfHeight - kCoverStrip;
    static constexpr std::array<Piece, 4> kCoverPieces{{
        {"cover-top", -kCoverHalfWidth, kInnerY, kCoverHalfWidth, kCoverHalfHeight},
        {"cover-bottom", -kCoverHalfWidth, -kCoverHalfHeight, kCoverHalfWidth, -kInnerY},
        {"cover-left", -kCoverHalfWidth, -kInnerY - kCoverOverlap, -kInnerX,
         kInnerY + kCoverOverlap},
        {"cover-right", kInnerX, -kInnerY - kCoverOverlap, kCoverHalfWidth,
         kInnerY + kCoverOverlap},
    }};
    static constexpr Piece kLining{"cover-lining", -kInnerX - kCoverOverlap,
                                   -kInnerY - kCoverOverlap, kInnerX + kCoverOverlap,
                                   kInnerY + kCoverOverlap};
    static constexpr float kLiningPixels = 4.0f;  // the lining sprite's side, in pixels
    // The soft shadow under the book. It and the other pictures without edges to keep sharp
    // (the spine's shade, the plain paper, the lining) are baked coarsely and stretched.
    static constexpr Piece kShadow{"album-shadow", -5.3f, -3.9f, 5.42f, 3.62f};
    static constexpr int kSoftPixelsPerUnit = 25;

    // Every catalogue sticker's place, each game's first stickers on its left page.
    static constexpr std::array<Place, 38> kPlaces{{
        // House: 3 + 4.
        {Minigame::House, Side::Left, "house-book", -0.95f, 1.15f},
        {Minigame::House, Side::Left, "house-butterfly", 0.95f, -0.45f},
        {Minigame::House, Side::Left, "house-frog", -0.95f, -2.05f},
        {Minigame::House, Side::Right, "house-ghost", -0.95f, 0.85f},
        {Minigame::House, Side::Right, "house-scarf", 0.95f, 0.85f},
        {Minigame::House, Side::Right, "house-scissors", -0.95f, -1.55f},
        {Minigame::House, Side::Right, "house-socks", 0.95f, -1.55f},
        // Car: 2 + 3.
        {Minigame::Car, Side::Left, "car-van", -0.8f, 0.75f},
        {Minigame::Car, Side::Left, "car-car", 0.8f, -1.55f},
        {Minigame::Car, Side::Right, "car-jeep", -0.95f, 1.15f},
        {Minigame::Car, Side::Right, "car-cabrio", 0.95f, -0.45f},
        {Minigame::Car, Side::Right, "car-racingcar", -0.95f, -2.05f},
        // Book: 4 + 5.
        {Minigame::Book, Side::Left, "book-star", -0.95f, 0.85f},
        {Minigame::Book, Side::Left, "book-heart", 0.95f, 0.85f},
        {Minigame::Book, Side::Left, "book-moon", -0.95f, -1.55f},
        {Minigame::Book, Side::Left, "book-sun", 0.95f, -1.55f},
        {Minigame::Book, Side::Right, "book-flower", -0.95f, 1.15f},
        {Minigame::Book, Side::Right, "book-rainbow", 0.95f, 1.15f},
        {Minigame::Book, Side::Right, "book-balloon", 0.0f, -0.45f},
        {Minigame::Book, Side::Right, "book-crown", -0.95f, -2.05f},
        {Minigame::Book, Side::Right, "book-snowflake", 0.95f, -2.05f},
        // Downhill: 6 + 6.
        {Minigame::Downhill, Side::Left, "downhill-basketball", -0.95f, 1.15f},
        {Minigame::Downhill, Side::Left, "downhill-football", 0.95f, 1.15f},
        {Minigame::Downhill, Side::Left, "downhill-paperplane", -0.95f, -0.45f},
        {Minigame::Downhill, Side::Left, "downhill-bookflying", 0.95f, -0.45f},
        {Minigame::Downhill, Side::Left, "downhill-clothflying", -0.95f, -2.05f},
        {Minigame::Downhill, Side::Left, "downhill-beachball", 0.95f, -2.05f},
        {Minigame::Downhill, Side::Right, "downhill-paperflying", -0.95f, 1.15f},
        {Minigame::Downhill, Side::Right, "downhill-fork", 0.95f, 1.15f},
        {Minigame::Downhill, Side::Right, "downhill-towelflying", -0.95f, -0.45f},
        {Minigame::Downhill, Side::Right, "downhill-underpants", 0.95f, -0.45f},
        {Minigame::Downhill, Side::Right, "downhill-eraser", -0.95f, -2.05f},
        {Minigame::Downhill, Side::Right, "downhill-specialflying", 0.95f, -2.05f},
        // Chase: 2 + 3.
        {Minigame::Chase, Side::Left, "chase-helicopter", -0.8f, 0.75f},
        {Minigame::Chase, Side::Left, "chase-plane", 0.8f, -1.55f},
        {Minigame::Chase, Side::Right, "chase-fast-plane", -0.95f, 1.15f},
        {Minigame::Chase, Side::Right, "chase-rocket", 0.95f, -0.45f},
        {Minigame::Chase, Side::Right, "chase-ufo", -0.95f, -2.05f},
    }};

    // The page's name under "PagesRoot": "page-<game>-left" or "page-<game>-right".
    static constexpr std::string_view sideName(Side side) {
        return side == Side::Left ? "left" : "right";
    }
};

}  // namespace stickers
