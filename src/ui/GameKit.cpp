/*
 * Builds the objects that surround a game and wires them together. The camera is set up on its
 * own, while the screen method makes one GameScreen component first, because the buttons are bound
 * to its methods as they are created, and then fills its fields with the HUD, popup, pause button
 * and pause screen. The game's entry in GamesTable supplies the music, colours and poster. No
 * built object is remembered here, so a second call builds a second set.
 */
#include "ui/GameKit.h"

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "services/CameraAspectCorrection.h"
#include "services/MusicComponent.h"
#include "stickers/GamesTable.h"
#include "stickers/StickerRewardPopupTemplate.h"
#include "ui/GameScreen.h"
#include "ui/Menu.h"
#include "ui/ProgressIndicator.h"
#include "ui/SharedUiTemplates.h"

namespace ui {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;

// Makes the rect fill its parent: the anchors sit on opposite corners and the size adds nothing to
// them. The object must already have a RectTransform.
void stretch(SceneObject& o) {
    auto* rect = o.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
}

// A canvas of its own gives the element its own sorting order, which places it above the HUD
// whatever the order of creation.
SceneObject& ownCanvas(const ScreenKit& kit, const std::string& name, int sorting) {
    SceneObject& canvas = kit.screen(std::nullopt);
    canvas.setName(name);
    canvas.getComponent<platform::Canvas>()->setSortingOrder(sorting);
    return canvas;
}

}  // namespace

GameKit::GameKit(platform::Engine& engine, stickers::Minigame game) : kit_(engine), game_(game) {}

SceneObject& GameKit::camera(platform::Color background, const CameraFit& fit) const {
    kit_.camera(background);
    // Finds the camera by its tag, so this must come after the kit has made it.
    SceneObject& eye = *engine().findWithTag("MainCamera");
    eye.getComponent<platform::Camera>()->setOrthographicSize(fit.orthographicSize);
    if (fit.worldWidth > 0.0f) {
        auto& fitting = eye.addComponent<services::CameraAspectCorrection>();
        fitting.worldWidthInUnits = fit.worldWidth;
        // With no tablet width the component keeps its own tabletWorldUnits value and the tablet
        // case is switched off.
        fitting.enableTabletWorldUnits = fit.tabletWorldWidth > 0.0f;
        if (fitting.enableTabletWorldUnits) {
            fitting.tabletWorldUnits = fit.tabletWorldWidth;
        }
    }
    return eye;
}

GameScreen& GameKit::screen(const ScreenOptions& options) const {
    platform::Engine& e = engine();
    const stickers::GamesTable::Entry& entry = stickers::GamesTable::of(game_);
    auto& screen = e.createObject("GameScreen").addComponent<GameScreen>();
    screen.game = game_;
    const Ref<GameScreen> self(screen);

    SceneObject& hud = kit_.screen(std::nullopt);
    screen.Hud = hud;
    platform::InstantiateOptions onHud;
    onHud.parent = &hud;
    if (options.progress) {
        SceneObject& progress = e.instantiate(SharedUiTemplates::progressIndicator(), onHud);
        if (auto* rect = progress.getComponent<platform::RectTransform>()) {
            // Both anchors are the top left corner, so the default position {140, -140} means 140
            // units right and 140 down from it.
            rect->setAnchors({0, 1}, {0, 1});
            rect->setAnchoredPosition(options.progressPosition);
        }
        screen.Progress = progress.getComponent<ProgressIndicator>();
    }
    screen.RewardPopup = e.instantiate(stickers::StickerRewardPopupTemplate::popup(game_), onHud);

    // GameScreen::IsOnPauseButton casts its ray into this canvas alone, so the button has to stay
    // on it.
    SceneObject& buttonCanvas = ownCanvas(kit_, "PauseButtonCanvas", kPauseButtonSorting);
    screen.PauseButtonCanvas = buttonCanvas.getComponent<platform::Canvas>();
    platform::Button& pause = kit_.button(buttonCanvas, "PauseButton", "button-pause", {}, screen,
                                          &GameScreen::PauseGame);
    ScreenKit::resize(pause, kPauseButtonSide);
    // 0.7 of 150 puts the button 105 units left of and 105 below the top right corner.
    ScreenKit::anchor(pause, {1, 1}, {-kPauseButtonSide * 0.7f, -kPauseButtonSide * 0.7f});
    screen.PauseButton = pause.object();

    screen.PauseMenu = pauseScreen(screen);
    // GameScreen::GoHome leaves through this Menu; without it the home button would only log a
    // warning.
    screen.Handlers = e.createObject("Menu").addComponent<Menu>();
    e.createObject("Music").addComponent<services::MusicComponent>().musicName =
        std::string(entry.music);
    return screen;
}

// The pause screen in the game's colours: the game dimmed behind, its sticker on a panel, a big
// play button to go on and a smaller home button to leave. No words: a child reads the pictures.
SceneObject& GameKit::pauseScreen(GameScreen& screen) const {
    const stickers::GamesTable::Entry& entry = stickers::GamesTable::of(game_);
    SceneObject& canvas = ownCanvas(kit_, "PauseCanvas", kPauseScreenSorting);
    SceneObject& pauseMenu = kit_.element(canvas, "PauseMenu", {0.5f, 0.5f}, {}, {});
    stretch(pauseMenu);

    // The shade takes every touch, so nothing of the game is pressed through it.
    SceneObject& shade = kit_.element(pauseMenu, "Shade", {0.5f, 0.5f}, {}, {});
    stretch(shade);
    shade.addComponent<platform::Image>().setColor(entry.shade);

    SceneObject& panel = kit_.element(pauseMenu, "Panel", {0.5f, 0.5f}, {0, -20}, {700, 420});
    platform::Image& face = kit_.picture(panel, ScreenKit::kInterfaceAtlas, "panel-tint");
    face.setColor(entry.panel);
    // The panel and the poster are only pictures, so they take no touches; the buttons and the
    // shade behind do.
    face.setRaycastTarget(false);

    SceneObject& poster = kit_.element(panel, "Poster", {0.5f, 1.0f}, {0, 10}, {240, 240});
    platform::Image& sticker = kit_.picture(poster, "stickers", entry.poster);
    // Keeps the poster's proportions inside the 240 by 240 square.
    sticker.setPreserveAspect(true);
    sticker.setRaycastTarget(false);

    platform::Button& resume =
        kit_.button(panel, "Resume", "button-play", {120, -50}, screen, &GameScreen::UnpauseGame);
    ScreenKit::resize(resume, 230);
    platform::Button& home =
        kit_.button(panel, "Home", "button-home", {-160, -50}, screen, &GameScreen::GoHome);
    ScreenKit::resize(home, 180);

    // ShowPauseMenu scales this panel alone, so the shade covers the whole view from the first
    // moment.
    screen.PausePanel = panel;
    // Must start inactive: the active flag is what tells GameScreen that the game is paused, and
    // ShowPauseMenu refuses to open a menu that is already active.
    pauseMenu.setActive(false);
    return pauseMenu;
}

}  // namespace ui
