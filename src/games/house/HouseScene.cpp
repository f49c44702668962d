/*
 * Assembles the House game's scene in code. build() puts HouseGame on the camera early, because
 * later steps store references to what they create in that component's public fields. The helpers
 * before it each make one part of the interface under a shared canvas and hand it to the game in
 * the same way. Rooms, slots and icons are passed on only as templates; none of them is
 * instantiated here.
 */
#include "games/house/HouseScene.h"

#include <optional>
#include <string>

#include "games/house/BarBackdrop.h"
#include "games/house/HandsOverlay.h"
#include "games/house/HouseCameraFit.h"
#include "games/house/HouseGame.h"
#include "games/house/HouseGameDebugScreen.h"
#include "games/house/HouseRooms.h"
#include "games/house/HouseSoundPreloader.h"
#include "games/house/HouseTemplates.h"
#include "games/house/ObjectPregame.h"
#include "games/house/TutorialHouse.h"
#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/RowLayoutGroup.h"
#include "platform/toolkit/Text.h"
#include "services/SoundEffectNames.h"
#include "services/SpriteAnimator.h"
#include "stickers/Minigame.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"
#include "ui/LevelCompletePopupTemplate.h"
#include "ui/NextLevelPopup.h"
#include "ui/WhiteFlash.h"

namespace house {

using platform::Color;
using platform::Ref;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr int kHouseCanvasSorting = 10;  // under the pause button (20)
// Narrow enough to stay clear of the rooms' middle on a 4:3 tablet, and still 2 cm there.
constexpr float kArrowSide = 120.0f;  // canvas units
constexpr float kBarHeight = 136.0f;
// Shared by the bar's pictures and the slot row, so that both sit on one line; moving only one of
// them would pull the slots off their backing.
constexpr float kBarFromBottom = 84.0f;

// Anchors at the parent's two corners with a zero size delta make the rectangle equal to its
// parent's and keep it so when the parent changes size. The object must already have a
// RectTransform; none is added here.
void stretch(SceneObject& o) {
    auto* rect = o.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
}

// The colour and the touch flag are independent: alpha 0 with catchesTouches true gives an unseen
// layer that still takes taps, while false lets them through.
SceneObject& fullScreen(const ui::ScreenKit& kit, SceneObject& parent, const char* name,
                        Color color, bool catchesTouches) {
    SceneObject& o = kit.element(parent, name, {0.5f, 0.5f}, {}, {});
    stretch(o);
    auto& image = o.addComponent<platform::Image>();
    image.setColor(color);
    image.setRaycastTarget(catchesTouches);
    return o;
}

// A world picture inside the interface, drawn at one canvas unit per pixel times `scale`.
SceneObject& heroPicture(const ui::ScreenKit& kit, SceneObject& parent, const char* name, Vec2 at,
                         float scale) {
    SceneObject& o = kit.element(parent, name, {0.5f, 0.5f}, at, {256, 300});
    // The scale applies to the sprite's own units: at 95, one of them covers 95 units of the
    // parent.
    o.transform().setLocalScale({scale, scale, 1});
    o.addComponent<platform::SpriteRenderer>();
    return o;
}

void bar(const ui::ScreenKit& kit, SceneObject& canvas, HouseGame& game) {
    platform::Atlases& atlases = platform::Atlases::of(kit.engine());
    SceneObject& backing = kit.element(canvas, "BarBacking", {0.5f, 0.0f}, {}, {0, 0});
    auto& backdrop = backing.addComponent<BarBackdrop>();
    // The backing has zero size, so the middle anchor inside it is the canvas's bottom centre and
    // the offset lifts each picture from there. All three start on the same spot at 80 by 150;
    // nothing here spreads them out.
    auto part = [&](const char* name, const char* sprite) -> SceneObject& {
        SceneObject& o = kit.element(backing, name, {0.5f, 0.5f}, {0, kBarFromBottom}, {80, 150});
        auto& image = o.addComponent<platform::Image>();
        image.setSprite(atlases.sprite("house-ui", sprite));
        image.setRaycastTarget(false);
        return o;
    };
    backdrop.left = part("Left", "bar-left");
    backdrop.middle = part("Middle", "bar-middle");
    backdrop.right = part("Right", "bar-right");

    // Starts with the bar's height but no width, because it is empty until slots are put in;
    // fitWidth below leaves the width to the layout.
    SceneObject& slots = kit.element(canvas, "ObjectsBarContainer", {0.5f, 0.0f},
                                     {0, kBarFromBottom}, {0, kBarHeight});
    slots.addComponent<platform::CanvasGroup>();
    auto& row = slots.addComponent<platform::RowLayoutGroup>();
    row.spacingX = 12.0f;
    row.fitWidth = true;
    backdrop.bar = slots;
    game.ObjectsBarContainer = slots;
}

void arrows(const ui::ScreenKit& kit, SceneObject& canvas, HouseGame& game) {
    SceneObject& container = kit.element(canvas, "ArrowsContainer", {0.5f, 0.5f}, {}, {});
    // The container must fill the canvas, since the arrows are anchored to its left and right
    // edges; left at zero size, both would gather at the centre.
    stretch(container);
    // The handlers outlive this function, so they copy this Ref and test it before use; a click
    // that comes when the game is gone does nothing.
    const Ref<HouseGame> target(game);
    for (const bool left : {true, false}) {
        platform::Button& arrow =
            kit.button(container, left ? "ArrowLeft" : "ArrowRight", "",
                       left ? "arrow-left" : "arrow-right", {}, [target, left] {
                           if (target) {
                               target->OnArrowClicked(left);
                           }
                       });
        ui::ScreenKit::resize(arrow, kArrowSide);
        // Half the side plus 4 is 64 units, so the left arrow goes 64 in from the left edge and
        // the right one, with the sign flipped, 64 in from the right edge. Both hang 30 below the
        // middle.
        ui::ScreenKit::anchor(arrow, {left ? 0.0f : 1.0f, 0.5f},
                              {(left ? 1.0f : -1.0f) * (kArrowSide * 0.5f + 4.0f), -30.0f});
    }
    game.ArrowsContainer = container;
}

void pregame(const ui::ScreenKit& kit, SceneObject& canvas, HouseGame& game) {
    SceneObject& overlay = fullScreen(kit, canvas, "PregameOverlay", {0, 0, 0, 0}, false);
    // The hero beside the row, looking from one thing to the next.
    SceneObject& seeker = heroPicture(kit, overlay, "Seeker", {0, -250}, 95.0f);
    auto& looking = seeker.addComponent<services::SpriteAnimator>();
    // Without the atlas the seeker is still built, only with no picture and no frames. Frame 1 is
    // set at once so that there is a picture before the animator runs.
    if (auto atlas = platform::Atlases::of(kit.engine()).find("house-seeker")) {
        looking.spriteAtlases = {atlas};
        seeker.getComponent<platform::SpriteRenderer>()->setSprite(atlas->frame(1));
    }
    auto& decoration = seeker.addComponent<ObjectPregame>();
    decoration.AnimationName = "house-seeker";
    decoration.animationSpeed = 8.0f;
    decoration.spriteAnimator = looking;
    overlay.setActive(false);
    game.PregameOverlay = overlay;

    // The row hangs on the canvas and not on the overlay, so switching the overlay off leaves the
    // icons alone. Its scale enlarges whatever is put in it: an icon 100 units wide shows as 135.
    SceneObject& row =
        kit.element(canvas, "PregameObjectsContainer", {0.5f, 0.5f}, {0, 60}, {0, 0});
    row.transform().setLocalScale({1.35f, 1.35f, 1});
    game.PregameObjectsContainer = row;
}

void eyes(const ui::ScreenKit& kit, SceneObject& canvas, HouseGame& game) {
    // The whole screen is the button: a tap hurries the opening or starts the bar's flight.
    SceneObject& overlay = fullScreen(kit, canvas, "EyesOverlay", {1, 1, 1, 0}, true);
    overlay.addComponent<platform::Button>();
    auto& hands = overlay.addComponent<HandsOverlay>();
    SceneObject& shade = fullScreen(kit, overlay, "Shade", Color::fromBytes(44, 28, 70, 0), false);
    hands.shade = shade.getComponent<platform::Image>();
    SceneObject& hero = heroPicture(kit, overlay, "Hands", {0, -60}, 150.0f);
    auto& animator = hero.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(kit.engine()).find(HandsOverlay::kHandsOver)) {
        animator.spriteAtlases = {atlas};
        hero.getComponent<platform::SpriteRenderer>()->setSprite(atlas->frame(1));
    }
    hands.handsSpriteAnimator = animator;

    SceneObject& bubble = kit.element(overlay, "CountBubble", {0.5f, 0.5f}, {0, 250}, {230, 230});
    auto& bubbleImage = bubble.addComponent<platform::Image>();
    bubbleImage.setSprite(platform::Atlases::of(kit.engine()).sprite("house-ui", "count-bubble"));
    // Shade, bubble and digits all ignore touches, so a tap on any of them still lands on the
    // overlay.
    bubbleImage.setRaycastTarget(false);
    SceneObject& number = kit.element(bubble, "CountDown", {0.5f, 0.5f}, {0, 6}, {200, 200});
    auto& text = number.addComponent<platform::Text>();
    text.setFontSize(150);
    text.setColor(Color::fromBytes(132, 94, 247));
    text.setRaycastTarget(false);
    hands.countDownText = text;
    hands.countDownBubble = bubble;
    game.EyesOverlay = overlay;
}

}  // namespace

// The screen has to exist before its popup and HUD are asked for. The templates and references go
// in after addComponent returns, so HouseGame cannot count on them while it is being added.
void HouseScene::build(platform::Engine& engine) {
    const ui::GameKit kit(engine, stickers::Minigame::House);
    SceneObject& camera = kit.camera(Color::fromBytes(255, 236, 214), {.orthographicSize = 4.3f});
    camera.addComponent<HouseCameraFit>();
    auto& game = camera.addComponent<HouseGame>();
    ui::GameScreen& screen = kit.screen({.progress = false});
    screen.setController(game);
    game.Screen = screen;
    game.PauseMenu = screen.PauseMenu;
    if (SceneObject* popup = screen.RewardPopup.get()) {
        game.StickerRewardPopup = popup->getComponent<stickers::StickerRewardPopupAnimationV2>();
    }

    engine.createObject("TutorialHouse").addComponent<TutorialHouse>();
    // The list has to be filled within this call: the preloader removes itself on the first tick
    // that finds nothing left, and an empty list counts as finished.
    auto& preloader = engine.createObject("SoundPreloader").addComponent<HouseSoundPreloader>();
    using Names = services::SoundEffectNames;
    // Picks sounds by prefix, so a new name in All that starts with house- joins without a change
    // here. The preloader keeps views, not copies, so the names must outlive it. It takes one per
    // tick in this order: 30 names need 30 ticks.
    for (std::string_view name : Names::All) {
        if (name.starts_with("house-")) {
            preloader.sounds.push_back(name);
        }
    }
    preloader.sounds.insert(
        preloader.sounds.end(),
        {Names::DownhillCartCollect, Names::DownhillVoCollectObjectLandV1,
         Names::DownhillVoCollectObjectLandV2, Names::DownhillVoOnefootnoseV1, Names::PwinHandsup});
    SceneObject& house = engine.createObject("House");
    game.CurrentRoomContainer = engine.createObject("CurrentRoomContainer", &house);
    game.DefaultRoom = HouseRoom::Fireplace;
    game.FireplacePrefab = HouseRooms::of(HouseRoom::Fireplace);
    game.DiningRoomPrefab = HouseRooms::of(HouseRoom::DiningRoom);
    game.BedroomPrefab = HouseRooms::of(HouseRoom::Bedroom);
    game.BathroomPrefab = HouseRooms::of(HouseRoom::Bathroom);
    game.KitchenPrefab = HouseRooms::of(HouseRoom::Kitchen);

    // A new HouseItem needs a field here, another among the pregame icons below, and an entry in
    // the per-item list of HouseTemplates.
    game.BookGUI = HouseTemplates::slot(HouseItem::Book);
    game.ButterflyGUI = HouseTemplates::slot(HouseItem::Butterfly);
    game.FrogGUI = HouseTemplates::slot(HouseItem::Frog);
    game.GhostGUI = HouseTemplates::slot(HouseItem::Ghost);
    game.ScarfGUI = HouseTemplates::slot(HouseItem::Scarf);
    game.ScissorsGUI = HouseTemplates::slot(HouseItem::Scissors);
    game.SocksGUI = HouseTemplates::slot(HouseItem::Socks);
    game.PregameBook = HouseTemplates::pregameIcon(HouseItem::Book);
    game.PregameButterfly = HouseTemplates::pregameIcon(HouseItem::Butterfly);
    game.PregameFrog = HouseTemplates::pregameIcon(HouseItem::Frog);
    game.PregameGhost = HouseTemplates::pregameIcon(HouseItem::Ghost);
    game.PregameScarf = HouseTemplates::pregameIcon(HouseItem::Scarf);
    game.PregameScissors = HouseTemplates::pregameIcon(HouseItem::Scissors);
    game.PregameSocks = HouseTemplates::pregameIcon(HouseItem::Socks);
    game.OnItemCollectedPrefab = HouseTemplates::collectedIcon();
    game.TutorialHandPrefab = HouseTemplates::tutorialHand();
    // A hidden thing's badge is pale; a found one glows gold.
    game.GUIObjectNotFoundColor = {1.0f, 1.0f, 1.0f, 0.55f};
    game.GUIObjectFoundColor = Color::fromBytes(255, 212, 59);

    // The game's interface, under the pause button.
    const ui::ScreenKit& ui = kit.screenKit();
    SceneObject& canvas = ui.screen(std::nullopt);
    canvas.setName("HouseCanvas");
    canvas.getComponent<platform::Canvas>()->setSortingOrder(kHouseCanvasSorting);
    // Sized by the screen's height, as the rooms are: the bar covers the same strip of floor on
    // every screen shape, and the arrows go out to the edges of wide ones.
    canvas.getComponent<platform::CanvasScaler>()->matchWidthOrHeight = 1.0f;
    bar(ui, canvas, game);
    arrows(ui, canvas, game);
    SceneObject& flash = fullScreen(ui, canvas, "WhiteFlash", Color::white().withAlpha(0), false);
    auto& flashing = flash.addComponent<ui::WhiteFlash>();
    flashing.StartAlpha = 0.55f;
    flashing.Duration = 0.35f;
    game.WhiteFlash = flash;
    // This layer is not seen but takes touches for as long as it is active; HouseGame gets the
    // reference to switch it.
    game.PhysicalRaycastBlocker =
        fullScreen(ui, canvas, "PhysicalRaycastBlocker", {0, 0, 0, 0}, true);
    pregame(ui, canvas, game);
    eyes(ui, canvas, game);

    // The debug panel: no content in the shipped game, only shown and hidden.
    SceneObject& debug = fullScreen(ui, canvas, "DebugScreen", {0, 0, 0, 0.5f}, true);
    auto& debugScript = debug.addComponent<HouseGameDebugScreen>();
    debugScript.HouseGame = game;
    game.DebugScreen = debug;
    game.DebugScreenScript = debugScript;
    game.DebugPhysicalRaycastBlocker =
        fullScreen(ui, canvas, "DebugPhysicalRaycastBlocker", {0, 0, 0, 0}, true);

    // The popup between levels, over the game's interface.
    if (SceneObject* hud = screen.Hud.get()) {
        // Parented to the screen's HUD, not to HouseCanvas, so it does not hang under the canvas
        // with the low sorting order. With no HUD the popup is not made and NextLevelPopup is not
        // set here.
        platform::InstantiateOptions onHud;
        onHud.parent = hud;
        SceneObject& next = engine.instantiate(ui::LevelCompletePopupTemplate::popup(), onHud);
        if (auto* popup = next.getComponent<ui::NextLevelPopup>()) {
            popup->houseGame = Ref<platform::Component>(game);
        }
        game.NextLevelPopup = next;
    }
}

std::vector<std::string> HouseScene::atlases() {
    std::vector<std::string> names = HouseRooms::atlases();
    names.insert(names.end(), {"house-ui", "hands-over", "house-seeker"});
    return names;
}

}  // namespace house
