/*
 * Ties scene names to the functions that build them and to the atlases those scenes declare. Menus
 * and demo screens are listed by hand, while the games come from a loop over the games table, with
 * gameModule turning an entry's enum value into that game's functions. Adding a game therefore
 * takes both a table entry and a case in the switch.
 */
#include "scenes/SceneCatalog.h"

#include <string>
#include <vector>

#include "games/book/BookScene.h"
#include "games/car/CarScene.h"
#include "games/chase/ChaseScene.h"
#include "games/downhill/DownhillScene.h"
#include "games/house/HouseScene.h"
#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "scenes/AlbumScene.h"
#include "scenes/GameSelectionScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/RenderDemo.h"
#include "scenes/SceneNames.h"
#include "scenes/StartUpScene.h"
#include "scenes/UiShowcase.h"
#include "scenes/VideoScene.h"
#include "stickers/GamesTable.h"

namespace scenes {
namespace {

// Each game's own scene builder and the atlases its scene declares.
struct GameModule {
    // Plain function pointers are enough because the builders and atlas lists are called without
    // an object.
    void (*build)(platform::Engine&);
    std::vector<std::string> (*atlases)();
};

GameModule gameModule(stickers::Minigame game) {
    switch (game) {
        case stickers::Minigame::House:
            return {house::HouseScene::build, house::HouseScene::atlases};
        case stickers::Minigame::Car:
            return {car::CarScene::build, car::CarScene::atlases};
        case stickers::Minigame::Book:
            return {book::BookScene::build, book::BookScene::atlases};
        case stickers::Minigame::Downhill:
            return {downhill::DownhillScene::build, downhill::DownhillScene::atlases};
        case stickers::Minigame::Chase:
            return {chase::ChaseScene::build, chase::ChaseScene::atlases};
    }
    // Reached only by a value with no case above. The caller uses both pointers without a null
    // check, so each game in the table must have its case.
    return {nullptr, nullptr};
}

}  // namespace

void SceneCatalog::registerAll(platform::SceneRegistry& registry) {
    // The first scene's name is spelled in two places; the build stops if they drift apart, as the
    // start scene would then be asked for under an unregistered name.
    static_assert(kStartUp == SceneNames::StartUp);
    registry.add(std::string(SceneNames::StartUp), StartUpScene::build);
    registry.add(std::string(SceneNames::MainMenu), MenuScenes::buildMainMenu);
    registry.add(std::string(SceneNames::GameSelectionMenu), GameSelectionScene::build);
    registry.add(std::string(SceneNames::SettingsMenu), MenuScenes::buildSettingsMenu);
    registry.add(std::string(SceneNames::CreditsMenu), MenuScenes::buildCreditsMenu);
    registry.add(std::string(SceneNames::Album), AlbumScene::build);
    registry.declareAtlases(SceneNames::Album, AlbumScene::atlases());
    registry.add(std::string(SceneNames::VideoPlaybackScene), VideoScene::build);
    // The name comes from the same table that SceneNames reads, so the two agree without a second
    // list.
    for (const stickers::GamesTable::Entry& game : stickers::GamesTable::kGames) {
        const GameModule module = gameModule(game.game);
        registry.add(std::string(game.scene), module.build);
        registry.declareAtlases(game.scene, module.atlases());
    }
    registry.add(std::string(RenderDemo::kName), RenderDemo::build);
    registry.add(std::string(UiShowcase::kName), UiShowcase::build);

    // The menus, the reward popup and the shared game interface draw these in every scene.
    registry.declareSharedAtlases({"ui-kit", "tutorial-hand", "stickers", "pemmo-hands-up"});
    // Held while the scene is on, so the next menu on the same meadow does not decode it again.
    registry.declareAtlases(SceneNames::MainMenu, {"menu", "pemmo-menu"});
    registry.declareAtlases(SceneNames::CreditsMenu, {"menu", "pemmo-menu"});
    // These two declare only "menu", without the "pemmo-menu" atlas that the main menu and the
    // credits hold too.
    for (const std::string_view meadow :
         {SceneNames::GameSelectionMenu, SceneNames::SettingsMenu}) {
        registry.declareAtlases(meadow, {"menu"});
    }
}

}  // namespace scenes
