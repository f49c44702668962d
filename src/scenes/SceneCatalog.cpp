#include "scenes/SceneCatalog.h"

#include <string>

#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSelectionScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/RenderDemo.h"
#include "scenes/SceneNames.h"
#include "scenes/StartUpScene.h"
#include "scenes/UiShowcase.h"
#include "scenes/VideoScene.h"

namespace scenes {

void SceneCatalog::registerAll(platform::SceneRegistry& registry) {
    static_assert(kStartUp == SceneNames::StartUp);
    registry.add(std::string(SceneNames::StartUp), StartUpScene::build);
    registry.add(std::string(SceneNames::MainMenu), MenuScenes::buildMainMenu);
    registry.add(std::string(SceneNames::GameSelectionMenu), GameSelectionScene::build);
    registry.add(std::string(SceneNames::SettingsMenu), MenuScenes::buildSettingsMenu);
    registry.add(std::string(SceneNames::CreditsMenu), MenuScenes::buildCreditsMenu);
    registry.add(std::string(SceneNames::Album), MenuScenes::buildAlbum);
    registry.add(std::string(SceneNames::VideoPlaybackScene), VideoScene::build);
    for (const SceneNames::Game& game : SceneNames::Games) {
        const std::string_view scene = game.scene;
        registry.add(std::string(scene),
                     [scene](platform::Engine& engine) { GameScenes::build(engine, scene); });
    }
    registry.add(std::string(RenderDemo::kName), RenderDemo::build);
    registry.add(std::string(UiShowcase::kName), UiShowcase::build);

    // The menus, the reward popup and the shared game interface draw these in every scene.
    registry.declareSharedAtlases({"ui-kit", "tutorial-hand", "stickers", "pemmo-hands-up"});
    // Held while the scene is on, so the next menu on the same meadow does not decode it again.
    registry.declareAtlases(SceneNames::MainMenu, {"menu", "pemmo-trousers"});
    for (const std::string_view meadow :
         {SceneNames::GameSelectionMenu, SceneNames::SettingsMenu, SceneNames::CreditsMenu}) {
        registry.declareAtlases(meadow, {"menu"});
    }
}

}  // namespace scenes
