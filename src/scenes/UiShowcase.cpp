/*
 * Sets up a stage of shared interface pieces and hands them to a director component. World sprites
 * and text stand in front of the camera, while the progress indicator, flash and popup are
 * children of one canvas. The director comes last because it takes references to objects that must
 * already exist, and the GameScreen it receives points at the same popup.
 */
#include "scenes/UiShowcase.h"

#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "scenes/UiShowcaseDirector.h"
#include "stickers/StickerRewardPopupTemplate.h"
#include "ui/GameScreen.h"
#include "ui/LevelFlyingText.h"
#include "ui/ScreenKit.h"
#include "ui/SharedUiTemplates.h"
#include "ui/WhiteFlash.h"

namespace scenes {

using ui::ScreenKit;
namespace {

using platform::Ref;
using platform::SceneObject;

SceneObject& sprite(platform::Engine& engine, const char* name, const char* atlas,
                    const char* frame, platform::Vec3 at) {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    // If the atlas is not found, the object is still made and returned, only without a picture, so
    // the caller's reference holds either way.
    if (auto a = platform::Atlases::of(engine).find(atlas)) {
        renderer.setSprite(a->sprite(frame));
    }
    return o;
}

// Each call makes a new instance of the shared template, so the three hands below can be moved and
// switched separately.
SceneObject& hand(platform::Engine& engine, platform::Vec3 at) {
    platform::InstantiateOptions where;
    where.position = at;
    return engine.instantiate(ui::SharedUiTemplates::tutorialHand(), where);
}

}  // namespace

void UiShowcase::build(platform::Engine& engine) {
    const ScreenKit kit(engine);
    kit.camera(platform::Color::fromBytes(190, 226, 250));
    SceneObject& canvas = kit.screen(std::nullopt);

    SceneObject& hero = sprite(engine, "Pemmo", "pemmo-trousers", "pemmo-trousers_1", {5, -2, 0});
    SceneObject& toy = sprite(engine, "Toy", "ui-kit", "star", {1, -3.5f, 0});

    platform::InstantiateOptions onCanvas;
    onCanvas.parent = &canvas;
    SceneObject& progress =
        engine.instantiate(ui::SharedUiTemplates::progressIndicator(), onCanvas);
    if (auto* rect = progress.getComponent<platform::RectTransform>()) {
        rect->setAnchors({0, 1}, {0, 1});
        // Counted from the canvas's top left corner, with y growing upwards: 150 units to the
        // right and 150 down.
        rect->setAnchoredPosition({150, -150});
    }

    SceneObject& flash = engine.createObject("WhiteFlash", &canvas);
    auto& flashRect = flash.addComponent<platform::RectTransform>();
    // Anchors at opposite corners with no size delta stretch the flash over the whole canvas at
    // any screen size.
    flashRect.setAnchors({0, 0}, {1, 1});
    flashRect.setSizeDelta({0, 0});
    // An image covering the whole canvas would otherwise take the touches meant for what lies
    // beneath it.
    flash.addComponent<platform::Image>().setRaycastTarget(false);
    flash.addComponent<ui::WhiteFlash>().StartAlpha = 0.8f;
    // Switched off until it is wanted, so that it does not cover the screen from the first frame;
    // the director still gets its reference below.
    flash.setActive(false);

    SceneObject& text = engine.createObject("LevelText");
    text.transform().setPosition({0, 2.5f, 0});
    auto& label = text.addComponent<platform::TextRenderer>();
    label.setFontSize(96);
    label.setColor(platform::Color::fromBytes(92, 48, 30));
    text.addComponent<ui::LevelFlyingText>();
    text.setActive(false);

    SceneObject& popup = engine.instantiate(
        stickers::StickerRewardPopupTemplate::popup(stickers::Minigame::Chase), onCanvas);

    auto& awarding = engine.createObject("GameScreen").addComponent<ui::GameScreen>();
    // Must be the game the popup above was made for, so that the screen and its popup agree.
    awarding.game = stickers::Minigame::Chase;
    awarding.RewardPopup = Ref<SceneObject>(popup);

    auto& director = engine.createObject("Director").addComponent<UiShowcaseDirector>();
    director.screen = Ref<ui::GameScreen>(awarding);
    director.hero = Ref<SceneObject>(hero);
    director.toy = Ref<SceneObject>(toy);
    director.progress = Ref<SceneObject>(progress);
    director.flash = Ref<SceneObject>(flash);
    director.levelText = Ref<SceneObject>(text);
    director.popup = Ref<SceneObject>(popup);
    director.bookHand = Ref<SceneObject>(hand(engine, {-6, -2, 0}));
    director.moveHand = Ref<SceneObject>(hand(engine, {-3, -2, 0}));
    director.doorsHand = Ref<SceneObject>(hand(engine, {-6, 1.5f, 0}));
}

}  // namespace scenes
