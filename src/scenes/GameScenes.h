#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace scenes {

// The five game screens until the games themselves arrive: the game's name, its music, and a big
// button out to the game selection.
class GameScenes {
public:
    static void build(platform::Engine& engine, std::string_view scene);
};

}  // namespace scenes
