#include "scenes/MenuScenes.h"

#include <string>

#include "platform/Engine.h"
#include "platform/toolkit/Toggle.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"
#include "services/MusicComponent.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"
#include "ui/Menu.h"

namespace scenes {
namespace {

using services::SceneTransitionManager;

constexpr std::string_view kMenuMusic = "menu-music";

void music(platform::Engine& engine, std::string_view name) {
    engine.createObject("Music").addComponent<services::MusicComponent>().musicName =
        std::string(name);
}

void go(std::string_view scene) {
    SceneTransitionManager::Instance().TransitionToScene(std::string(scene));
}

void back() {
    SceneTransitionManager::Instance().GoBack();
}

// The back button in the top left corner.
void backButton(const ScreenKit& kit, platform::SceneObject& canvas) {
    kit.button(canvas, "Back", "Back", "button-back", {-480, 230}, back);
}

}  // namespace

void MenuScenes::buildMainMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Pemmo");
    kit.button(canvas, "Play", "Play", "button-play", {0, 0},
               [] { go(SceneNames::GameSelectionMenu); });
    kit.button(canvas, "Album", "Album", "button-album", {-360, 0}, [] { go(SceneNames::Album); });
    kit.button(canvas, "Settings", "Settings", "button-settings", {360, 0},
               [] { go(SceneNames::SettingsMenu); });
    music(engine, kMenuMusic);
}

void MenuScenes::buildGameSelectionMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Choose a game");
    float x = -500.0f;
    for (const SceneNames::Game& game : SceneNames::Games) {
        kit.button(
            canvas, std::string(game.label), std::string(game.label), game.picture, {x, -100},
            [game] {
                SceneTransitionManager::Instance().TransitionToScene(
                    std::string(game.scene), std::string(game.introVideo), false);
            },
            "stickers");
        x += 250.0f;
    }
    kit.button(canvas, "Album", "Album", "button-album", {480, 230}, [] { go(SceneNames::Album); });
    backButton(kit, canvas);
    music(engine, kMenuMusic);
}

void MenuScenes::buildSettingsMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Settings");
    // The menu's handlers run the switches; it shows the stored state at its first frame.
    ui::Menu& menu = engine.createObject("Menu").addComponent<ui::Menu>();
    const platform::Ref<ui::Menu> handlers(menu);
    platform::Toggle& musicSwitch =
        kit.toggle(canvas, "MusicOnOff", "Music", "button-music-on", {-400, -100});
    musicSwitch.onValueChanged().addPersistentListener([handlers](bool) {
        if (handlers) {
            handlers->ToggleMusic();
        }
    });
    platform::Toggle& soundSwitch =
        kit.toggle(canvas, "SoundOnOff", "Sounds", "button-sound-on", {-130, -100});
    soundSwitch.onValueChanged().addPersistentListener([handlers](bool) {
        if (handlers) {
            handlers->ToggleSFX();
        }
    });
    kit.button(canvas, "Reset", "Reset", "button-close", {140, -100}, [handlers] {
        if (handlers) {
            handlers->ResetProgress();
        }
    });
    kit.button(canvas, "Credits", "Credits", "star", {410, -100},
               [] { go(SceneNames::CreditsMenu); });
    backButton(kit, canvas);
    music(engine, kMenuMusic);
}

void MenuScenes::buildCreditsMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Made with love for little players");
    // The credits always lead back to the main menu.
    kit.button(canvas, "Back", "Back", "button-back", {-480, 230},
               [] { go(SceneNames::MainMenu); });
    music(engine, kMenuMusic);
}

void MenuScenes::buildAlbum(platform::Engine& engine) {
    const ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Album");
    backButton(kit, canvas);
    music(engine, kMenuMusic);
}

}  // namespace scenes
