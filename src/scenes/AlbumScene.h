#pragma once

#include <string>
#include <vector>

#include "platform/Vec3.h"
#include "stickers/Minigame.h"

namespace platform {
class Engine;
}

namespace scenes {

// The scene "Album": the sticker book on the meadow with one double page per game, the pile of
// the open game's stickers waiting to be glued beside it, the page dots under the book, the way
// back in the corner and the menus' music.
class AlbumScene {
public:
    // Where the book and the pile lie in the world (the camera keeps both in view).
    static constexpr platform::Vec3 kBookPosition{-0.9f, -0.15f, 0.0f};
    static constexpr platform::Vec3 kPilePosition{5.95f, -0.3f, 0.0f};

    static void build(platform::Engine& engine);
    // The same scene with another game open when no game page was ever stored (for tests).
    static void buildConfigured(platform::Engine& engine, stickers::Minigame configuredGame);
    // The atlases the album draws besides the shell's shared ones.
    static std::vector<std::string> atlases();
};

}  // namespace scenes
