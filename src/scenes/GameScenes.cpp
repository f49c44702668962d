/*
 * Builds one screen from a scene name: camera and canvas first, then the title and music of the
 * matching table row, then an exit button whose handler runs later.
 */
#include "scenes/GameScenes.h"

#include <string>

#include "platform/Engine.h"
#include "scenes/SceneNames.h"
#include "scenes/ScreenKit.h"
#include "services/MusicComponent.h"
#include "services/SceneTransitionManager.h"

namespace scenes {

void GameScenes::build(platform::Engine& engine, std::string_view scene) {
    const ScreenKit kit(engine);
    kit.camera(kit.colors().panel);
    platform::SceneObject& canvas = kit.screen(kit.colors().panel);
    // A name that matches no row gets neither title nor music, but still the way out.
    for (const SceneNames::Game& game : SceneNames::Games) {
        if (game.scene != scene) {
            continue;
        }
        kit.title(canvas, std::string(game.label));
        engine.createObject("Music").addComponent<services::MusicComponent>().musicName =
            std::string(game.music);
    }
    // Leaving a game: a paused game may have stopped time, so it runs again first.
    kit.button(canvas, "Exit", "Exit", "button-home", {-480, 230}, [] {
        // Looked up when the handler runs, so the lambda keeps no reference to `engine`; without a
        // current engine only the time reset is skipped.
        platform::Engine* current = platform::Engine::current();
        if (current != nullptr) {
            current->time().setTimeScale(1.0f);
        }
        services::SceneTransitionManager::Instance().TransitionToScene(
            std::string(SceneNames::GameSelectionMenu));
    });
}

}  // namespace scenes
