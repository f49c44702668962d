#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// The first scene: the start-up services, and the hero greeting the child until the main menu.
class StartUpScene {
public:
    static constexpr float kDelaySeconds = 2.2f;

    static void build(platform::Engine& engine);
};

}  // namespace scenes
