#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// The menu screens in their simple form: big buttons along every path between the screens, the
// music of the menus, and back buttons that go back through the history.
class MenuScenes {
public:
    static void buildMainMenu(platform::Engine& engine);
    static void buildGameSelectionMenu(platform::Engine& engine);
    static void buildSettingsMenu(platform::Engine& engine);
    static void buildCreditsMenu(platform::Engine& engine);
    static void buildAlbum(platform::Engine& engine);
};

}  // namespace scenes
