#pragma once

#include <string_view>

namespace platform {
class SceneRegistry;
}

namespace scenes {

// Every scene of the game, registered by name.
class SceneCatalog {
public:
    // The first scene of the application.
    static constexpr std::string_view kStartUp = "StartUp";

    static void registerAll(platform::SceneRegistry& registry);
};

}  // namespace scenes
