#include "scenes/MenuScenes.h"

#include <string>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"
#include "scenes/SceneNames.h"
#include "services/LogViewerOverlay.h"
#include "services/MusicComponent.h"
#include "services/SceneTransitionManager.h"
#include "services/SpriteAnimator.h"
#include "services/SpriteBounds.h"
#include "ui/CreditsMenu.h"
#include "ui/HeroMoments.h"
#include "ui/Menu.h"
#include "ui/PemmoMenuAnimation.h"
#include "ui/Scenery.h"
#include "ui/ScreenKit.h"

namespace scenes {

using ui::ScreenKit;
namespace {

using platform::SceneObject;
using platform::Vec2;
using Handler = void (ui::Menu::*)();

constexpr std::string_view kMenuMusic = "menu-music";
// The smallest button: about 2 cm on a tablet, and it grows with the screen.
constexpr float kSmallButton = 140.0f;

void music(platform::Engine& engine, std::string_view name) {
    engine.createObject("Music").addComponent<services::MusicComponent>().musicName =
        std::string(name);
}

ui::Menu& menuHandlers(platform::Engine& engine) {
    return engine.createObject("Menu").addComponent<ui::Menu>();
}

// A picture button bound to one of the menu's handlers.
platform::Button& menuButton(const ScreenKit& kit, SceneObject& parent, ui::Menu& menu,
                             const std::string& name, std::string_view icon, Vec2 position,
                             float side, Handler handler) {
    platform::Button& button = kit.button(parent, name, icon, position, menu, handler);
    ScreenKit::resize(button, side);
    return button;
}

// The switch whose value change runs one of the menu's setting handlers.
void menuSwitch(const ScreenKit& kit, SceneObject& parent, ui::Menu& menu, const std::string& name,
                std::string_view icon, Vec2 position, Handler handler) {
    platform::Toggle& toggle = kit.toggle(parent, name, "", icon, position);
    ScreenKit::resize(toggle, 230);
    toggle.onValueChanged().connectPersistent(menu, handler);
}

// The way back, in the top left corner.
void cornerButton(const ScreenKit& kit, SceneObject& canvas, ui::Menu& menu, std::string_view icon,
                  Handler handler) {
    platform::Button& button =
        menuButton(kit, canvas, menu, "Back", icon, {}, kSmallButton, handler);
    ScreenKit::anchor(button, {0, 1}, {100, -100});
}

SceneObject& panel(const ScreenKit& kit, SceneObject& canvas, Vec2 position, Vec2 size) {
    SceneObject& o = kit.element(canvas, "Panel", {0.5f, 0.5f}, position, size);
    kit.picture(o, "ui-kit", "panel").setRaycastTarget(false);
    return o;
}

void line(const ScreenKit& kit, SceneObject& parent, const std::string& text, float y, float size) {
    SceneObject& o = kit.element(parent, "Line", {0.5f, 0.5f}, {0, y}, {760, size * 1.4f});
    auto& t = o.addComponent<platform::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(kit.colors().ink);
    t.setRaycastTarget(false);
}

// A menu's hero: his first picture, his animator over the atlases he plays from, his little
// moments between everything else and a collider to be tapped on.
SceneObject& hero(platform::Engine& engine, const char* firstAtlas, const char* firstFrame,
                  platform::Vec3 at, float scale) {
    SceneObject& o = engine.createObject("Pemmo");
    o.transform().setPosition(at);
    o.transform().setLocalScale({scale, scale, 1.0f});
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    auto& atlases = platform::Atlases::of(engine);
    renderer.setSprite(atlases.sprite(firstAtlas, firstFrame));
    auto& animator = o.addComponent<services::SpriteAnimator>();
    for (const char* atlas :
         {firstAtlas, ui::HeroMoments::kIdleAtlas, ui::HeroMoments::kCheerAtlas}) {
        if (auto found = atlases.find(atlas)) {
            animator.spriteAtlases.push_back(std::move(found));
        }
    }
    if (renderer.sprite()) {
        services::SpriteBounds::fitBox(o.addComponent<platform::BoxCollider2D>(),
                                       *renderer.sprite());
    }
    o.addComponent<ui::HeroMoments>();
    return o;
}

}  // namespace

void MenuScenes::buildMainMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    SceneObject& canvas = kit.meadowScreen(/*lively=*/true);
    ui::Menu& menu = menuHandlers(engine);
    menuButton(kit, canvas, menu, "Play", "button-play", {230, 20}, 320,
               &ui::Menu::ShowGameSelectMenu);
    menuButton(kit, canvas, menu, "Album", "button-album", {430, -240}, 190,
               &ui::Menu::OnAlbumPressed);
    platform::Button& settings = menuButton(kit, canvas, menu, "Settings", "button-settings", {},
                                            kSmallButton, &ui::Menu::OnSettingsPressed);
    ScreenKit::anchor(settings, {1, 1}, {-100, -100});

    // The hero stands in the meadow left of the play button and, a moment in, pulls up his
    // trousers; he shows his first pose until then, and then blinks, looks about and cheers
    // when tapped.
    hero(engine, ui::PemmoMenuAnimation::kAnimation, "pemmo-trousers_1", {-3.4f, -0.9f, 0}, 1.9f)
        .addComponent<ui::PemmoMenuAnimation>();
    music(engine, kMenuMusic);
}

void MenuScenes::buildSettingsMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    SceneObject& canvas = kit.meadowScreen(/*lively=*/true);
    ui::Menu& menu = menuHandlers(engine);
    // The log viewer opens only from its button here.
    engine.createObject("LogViewer").addComponent<services::LogViewerOverlay>();

    // Low enough to leave the corner to the way back on squarer screens, narrow enough to pass
    // beside it on wider ones.
    SceneObject& board = panel(kit, canvas, {0, -40}, {980, 520});
    menuSwitch(kit, board, menu, "MusicOnOff", "button-music-on", {-290, 75},
               &ui::Menu::ToggleMusic);
    menuSwitch(kit, board, menu, "SoundOnOff", "button-sound-on", {0, 75}, &ui::Menu::ToggleSFX);
    menuButton(kit, board, menu, "Reset", "button-reset", {290, 75}, 200, &ui::Menu::ResetProgress);
    menuButton(kit, board, menu, "Credits", "button-credits", {-220, -150}, kSmallButton,
               &ui::Menu::OnCreditsPressed);
    menuButton(kit, board, menu, "Privacy", "button-privacy", {0, -150}, kSmallButton,
               &ui::Menu::OpenPrivacyPolicyUrl);
    menuButton(kit, board, menu, "Log", "button-log", {220, -150}, kSmallButton,
               &ui::Menu::ShowDebugMenu);
    cornerButton(kit, canvas, menu, "button-back", &ui::Menu::Back);
    music(engine, kMenuMusic);
}

void MenuScenes::buildCreditsMenu(platform::Engine& engine) {
    const ScreenKit kit(engine);
    SceneObject& canvas = kit.meadowScreen(/*lively=*/true);
    SceneObject& board = panel(kit, canvas, {190, -10}, {780, 600});
    line(kit, board, "Pemmo", 170, 84);
    line(kit, board, "Made with love for little players", 60, 38);
    line(kit, board, "Pictures, music and sounds: the Pemmo team", -20, 30);
    line(kit, board, "Letters: Andika, SIL Open Font License", -80, 30);
    line(kit, board, "Thank you for playing!", -170, 38);

    // The credits always lead back to the main menu.
    auto& credits = engine.createObject("CreditsMenu").addComponent<ui::CreditsMenu>();
    platform::Button& button =
        kit.button(canvas, "Back", "button-back", {}, credits, &ui::CreditsMenu::OnBackPressed);
    ScreenKit::resize(button, kSmallButton);
    ScreenKit::anchor(button, {0, 1}, {100, -100});

    // The hero greets the child with a cheer, left of the credits wherever there is room.
    SceneObject& cheering =
        hero(engine, ui::HeroMoments::kCheerAtlas, "pemmo-hands-up_1", {0, 0, 0}, 1.35f);
    cheering.getComponent<ui::HeroMoments>()->cheerFirst = true;
    cheering.addComponent<ui::Scenery>().spots = {
        {{0.16f, 0}, {0, 2.45f}}, {{0.12f, 0}, {0, 2.45f}}, {{0.2f, 0}, {0, 2.45f}}};
    music(engine, kMenuMusic);
}

}  // namespace scenes
