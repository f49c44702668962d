#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// The menu screens on the meadow: the main menu with the hero, the settings, the credits, and the
// album's simple screen. Buttons carry pictures only; they are bound to the menu handlers.
class MenuScenes {
public:
    static void buildMainMenu(platform::Engine& engine);
    static void buildSettingsMenu(platform::Engine& engine);
    static void buildCreditsMenu(platform::Engine& engine);
    static void buildAlbum(platform::Engine& engine);
};

}  // namespace scenes
