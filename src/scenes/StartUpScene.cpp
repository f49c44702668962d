#include "scenes/StartUpScene.h"

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/AssetPreloader.h"
#include "scenes/SplashHero.h"
#include "services/AnalyticsStartupComponent.h"
#include "services/LoadMainMenu.h"
#include "services/MaxFps.h"
#include "ui/ScreenKit.h"

namespace scenes {

using ui::ScreenKit;

std::vector<std::string> StartUpScene::firstAtlases() {
    return {std::string(SplashHero::kDefaultAtlas)};
}

std::vector<std::string> StartUpScene::menuAtlases() {
    return {"menu", "pemmo-trousers", "pemmo-menu", "ui-kit"};
}

void StartUpScene::build(platform::Engine& engine) {
    const ScreenKit kit(engine);
    kit.camera(kit.colors().menuBackground);
    // A canvas for the transition overlay to sit beside; nothing on it hides the hero.
    kit.screen(std::nullopt);

    platform::SceneObject& services = engine.createObject("StartUp");
    services.addComponent<services::AnalyticsStartupComponent>();
    services.addComponent<services::MaxFps>();
    services.addComponent<services::LoadMainMenu>().delayInSeconds = kDelaySeconds;
    // The main menu's meadow, hero, buttons and music are ready before it opens.
    auto& preloader = services.addComponent<AssetPreloader>();
    preloader.atlases = menuAtlases();
    preloader.music = {"menu-music"};

    platform::SceneObject& hero = engine.createObject("Pemmo");
    hero.transform().setLocalScale({1.6f, 1.6f, 1.0f});
    hero.addComponent<platform::SpriteRenderer>();
    hero.addComponent<SplashHero>();
}

}  // namespace scenes
