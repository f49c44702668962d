#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// The menu screens on the meadow: the main menu with the hero, the settings and the credits.
// Buttons carry pictures only; they are bound to the menu handlers.
class MenuScenes {
public:
    static void buildMainMenu(platform::Engine& engine);
    static void buildSettingsMenu(platform::Engine& engine);
    static void buildCreditsMenu(platform::Engine& engine);
};

}  // namespace scenes
