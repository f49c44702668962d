#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace scenes {

// The first scene: the start-up services, and the hero greeting the child until the main menu.
class StartUpScene {
public:
    static constexpr float kDelaySeconds = 2.2f;

    static void build(platform::Engine& engine);
    // What its first frame draws, decoded from the start of the program beside the window's
    // set-up.
    static std::vector<std::string> firstAtlases();
    // What the main menu after it needs, decoded once its first frame is shown.
    static std::vector<std::string> menuAtlases();
};

}  // namespace scenes
