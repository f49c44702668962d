#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// "GameSelectionMenu": the five game cards to swipe through, each with its preview video and
// play button, the way home, the album with its badge, page arrows and page dots.
class GameSelectionScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace scenes
