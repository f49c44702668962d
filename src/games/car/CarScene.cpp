/*
 * Puts together the objects of the car game's scene and wires them to each other. build first
 * makes the board (game logic on the camera, background, road, car, finish and tutorial hand),
 * then a canvas with the HUD and the car menu, and at the end fills in the references that
 * RoadDrawingGame and RoadDrawingMenu hold. RoadDrawingMenu is created ahead of the canvas
 * buttons, because they connect their clicks to it. The table kCars feeds both sides: buildCar
 * turns its rows into driving definitions, and the menu gets one button from each row.
 */
#include "games/car/CarScene.h"

#include <string>

#include "games/car/BoardBackground.h"
#include "games/car/BoardSpace.h"
#include "games/car/Car.h"
#include "games/car/RoadCornerTemplates.h"
#include "games/car/RoadDrawingGame.h"
#include "games/car/RoadDrawingMenu.h"
#include "games/car/RoadGenerator2.h"
#include "games/car/RoadMaterials.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "services/ButtonSoundPlayer.h"
#include "services/CollisionTriggerObject.h"
#include "services/SoundEffectNames.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"

namespace car {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using services::SoundEffectNames;

namespace {

constexpr std::string_view kCarsAtlas = "car-cars";
constexpr std::string_view kMenuAtlas = "car-menu";
constexpr std::string_view kThumbsAtlas = "car-thumbs";

// Where the first board of every car starts and ends: the car on the left, the finish on the
// right entered from its back (its down direction points right).
constexpr Vec3 kCarStart{-4.6f, -1.0f, 0};
constexpr Vec3 kFinishStart{4.6f, -1.0f, 0};
constexpr float kFinishStartTurn = 90.0f;

constexpr int kCanvasSorting = -5;  // the car menu and the board's buttons, under the kit's
constexpr float kCarButton = 200.0f;
constexpr float kBoardButtonWidth = 200.0f;
constexpr float kBoardButtonHeight = 136.0f;
// Measured from centre to centre: buttons 200 wide leave gaps of 16, and five of them take 4 * 216
// + 200 = 1064 of the 1100 given to a row.
constexpr float kRowSpacing = 216.0f;

// One car's looks, driving values and sounds. The views own nothing, so they must point at text
// that outlives the table, as its literals do.
struct CarLook {
    CarType type;
    // The stem of two sprite names: "van" gives "van-top" in the cars atlas and "van-shadow" in
    // the board atlas.
    std::string_view picture;  // top view in the cars atlas
    std::string_view button;   // the button's name picks the car (the menu reads it)
    std::string_view sticker;
    float maxSpeed, minSpeed, acceleration, braking;
    std::string_view drive, stop;
};

// The row order sets the order of the menu buttons from left to right; Car finds its definition by
// type instead. Keep minSpeed no higher than maxSpeed in a row, because Car clamps its speed
// between the two.
constexpr CarLook kCars[] = {
    {CarType::Van, "van", "Van", "car-van", 3.0f, 1.8f, 0.05f, 1.1f,
     SoundEffectNames::CarGreenDriveLoop, SoundEffectNames::CarGreenStop},
    {CarType::Car, "car", "Car", "car-car", 3.5f, 2.0f, 0.06f, 1.1f,
     SoundEffectNames::CarRedDriveLoop, SoundEffectNames::CarRedStop},
    {CarType::Jeep, "jeep", "Jeep", "car-jeep", 3.3f, 2.0f, 0.06f, 1.0f,
     SoundEffectNames::CarGreenDriveLoop, SoundEffectNames::CarGreenStop},
    {CarType::Cabrio, "cabrio", "Cabrio", "car-cabrio", 3.9f, 2.2f, 0.07f, 1.1f,
     SoundEffectNames::CarRedDriveLoop, SoundEffectNames::CarRedStop},
    {CarType::RacingCar, "racingcar", "Formula", "car-racingcar", 4.6f, 2.4f, 0.08f, 1.2f,
     SoundEffectNames::CarF1DriveLoop, SoundEffectNames::CarF1Stop},
};

// The finish line passes a null parent, having no object to hang from. The sorting orders stack
// the board pieces: finish 2, shadow 4, car 5 and the tutorial hand at 100 over them.
SceneObject& sprite(platform::Engine& engine, const std::string& name, SceneObject* parent,
                    std::string_view atlas, std::string_view picture, int sorting) {
    SceneObject& o = engine.createObject(name, parent);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSprite(platform::Atlases::of(engine).sprite(atlas, picture));
    renderer.setSortingOrder(sorting);
    return o;
}

// Only stores the definitions without choosing one. Until SetCarType is called, the car keeps its
// fields' default speeds, shows "car-top" and has no engine loop.
SceneObject& buildCar(platform::Engine& engine) {
    SceneObject& root = engine.createObject("DrivingCar");
    root.setLayer(RoadDrawingGame::kCarLayer);
    root.transform().setPosition(kCarStart);
    // Car::onCreate finds its two children by the names "shadow" and "car", so both are made
    // before the Car component is added. Being a child, the shadow follows the car without code of
    // its own.
    SceneObject& shadow = sprite(engine, "shadow", &root, kBoardAtlas, "car-shadow", 4);
    shadow.transform().setLocalPosition({0.05f, -0.07f, 0});
    sprite(engine, "car", &root, kCarsAtlas, "car-top", 5);
    auto& body = root.addComponent<platform::BoxCollider2D>();
    body.setSize({1.1f, 0.62f});
    // A trigger reports overlaps without pushing, so the collider does not disturb the path, which
    // Car follows by setting the position itself.
    body.setTrigger(true);
    root.addComponent<services::CollisionTriggerObject>();
    auto& car = root.addComponent<Car>();
    auto& atlases = platform::Atlases::of(engine);
    for (const CarLook& look : kCars) {
        Car::CarDefinition d;
        d.CarType = look.type;
        d.CarSprite = atlases.sprite(kCarsAtlas, std::string(look.picture) + "-top");
        d.ShadowSprite = atlases.sprite(kBoardAtlas, std::string(look.picture) + "-shadow");
        d.MaxCarSpeed = look.maxSpeed;
        d.MinCarSpeed = look.minSpeed;
        d.CarAcceleration = look.acceleration;
        d.CarBrakingStrenght = look.braking;
        d.DriveSound = std::string(look.drive);
        d.StopSound = std::string(look.stop);
        car.carDefinitions.push_back(std::move(d));
    }
    car.carTurnStrength = 0.35f;  // eases into bends rather than snapping
    // Car plays these in the order given and starts over after the sixth.
    for (std::string_view skid :
         {SoundEffectNames::CarCornerskid01, SoundEffectNames::CarCornerskid02,
          SoundEffectNames::CarCornerskid03, SoundEffectNames::CarCornerskid04,
          SoundEffectNames::CarCornerskid05, SoundEffectNames::CarCornerskid06}) {
        car.skidSounds.emplace_back(skid);
    }
    return root;
}

// An interface element that shows an atlas picture filling it.
platform::Image& picture(const ui::ScreenKit& kit, SceneObject& parent, const std::string& name,
                         Vec2 anchor, Vec2 position, Vec2 size, std::string_view atlas,
                         std::string_view sprite) {
    SceneObject& o = kit.element(parent, name, anchor, position, size);
    platform::Image& image = kit.picture(o, atlas, sprite);
    // Fits the sprite inside the size without distorting it, so a picture of another shape leaves
    // part of the element empty.
    image.setPreserveAspect(true);
    return image;
}

// Makes an element as large as its parent, whatever the screen's shape: the anchors sit at
// opposite corners and no size is added. The object must have a RectTransform, which is not
// checked.
void stretch(SceneObject& o) {
    auto* rect = o.getComponent<platform::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
}

}  // namespace

void CarScene::build(platform::Engine& engine) {
    const ui::GameKit kit(engine, stickers::Minigame::Car);
    const ui::ScreenKit& screens = kit.screenKit();
    SceneObject& camera = kit.camera({0.56f, 0.82f, 0.42f, 1});
    // The object references of this component are filled in only at the end of build, so nothing
    // in between may rely on them.
    auto& game = camera.addComponent<RoadDrawingGame>();
    ui::GameScreen& screen = kit.screen({.progress = true, .progressPosition = {285, -110}});

    SceneObject& background = engine.createObject("Background");
    // The viewer is on the side of negative z, so 40 puts the ground behind the pieces at z 0,
    // while the tutorial hand at -1 stands in front of them.
    background.transform().setPosition({0, 0, 40});
    auto& board = background.addComponent<BoardBackground>();

    SceneObject& road = engine.createObject("Road");
    auto& roadRenderer = road.addComponent<platform::MeshRenderer>();
    roadRenderer.setMaterials(RoadMaterials::make(engine));
    auto& roadGenerator = road.addComponent<RoadGenerator2>();
    roadGenerator.roadSmoothhingSteps = 3;

    SceneObject& carObject = buildCar(engine);

    SceneObject& finish = sprite(engine, "FinishLine", nullptr, kBoardAtlas, "board-finish", 2);
    finish.transform().setPosition(kFinishStart);
    finish.transform().setEulerAngles({0, 0, kFinishStartTurn});
    auto& line = finish.addComponent<platform::BoxCollider2D>();
    line.setSize({1.7f, 0.5f});
    line.setTrigger(true);

    SceneObject& hint = engine.createObject("TutorialHand");
    hint.transform().setPosition({0, 0, -1});
    SceneObject& hand =
        sprite(engine, "Hand", &hint, "tutorial-hand", "tutorial-hand-pressed", 100);
    hand.transform().setLocalScale({0.6f, 0.6f, 1});

    // The interface of the car menu and of the boards, under the kit's popup and pause screen.
    SceneObject& canvas = screens.screen(std::nullopt);
    canvas.setName("CarCanvas");
    canvas.getComponent<platform::Canvas>()->setSortingOrder(kCanvasSorting);

    SceneObject& oops = screens.element(canvas, "FailedRoad", {0.5f, 1}, {0, -110}, {150, 150});
    // The picture takes no touches, so those that land on it can reach what lies beneath.
    screens.picture(oops, kBoardAtlas, "board-oops").setRaycastTarget(false);
    oops.setActive(false);

    SceneObject& menuObject = engine.createObject("RoadDrawingMenu");
    auto& menu = menuObject.addComponent<RoadDrawingMenu>();

    SceneObject& hud = screens.element(canvas, "HUD", {0.5f, 0.5f}, {}, {});
    // The element was made with no size at the centre. Once it fills the canvas, the anchor {0, 1}
    // of the button below means the canvas's top left corner.
    stretch(hud);
    platform::Button& close = screens.button(hud, "CloseButton", "button-back", {}, menu,
                                             &RoadDrawingMenu::OnCloseButtonPressed);
    ui::ScreenKit::resize(close, 150);
    ui::ScreenKit::anchor(close, {0, 1}, {100, -100});

    SceneObject& carMenu = screens.element(canvas, "CarMenu", {0.5f, 0.5f}, {}, {});
    stretch(carMenu);
    platform::Image& shade = carMenu.addComponent<platform::Image>();
    shade.setColor({1, 1, 1, 0.0f});  // takes the touches meant for the board behind

    SceneObject& cars = screens.element(carMenu, "Cars", {0.5f, 0.5f}, {0, 60}, {1100, 220});
    auto& album = stickers::StickersManager::Instance();
    for (std::size_t i = 0; i < std::size(kCars); ++i) {
        const CarLook& look = kCars[i];
        // Subtracting 2 centres a row of five: x runs through -432, -216, 0, 216 and 432.
        const float x = (static_cast<float>(i) - 2.0f) * kRowSpacing;
        SceneObject& button = screens.element(cars, std::string(look.button), {0.5f, 0.5f}, {x, 0},
                                              {kCarButton, kCarButton});
        platform::Image& face = screens.picture(button, kMenuAtlas, "car-button");
        auto& clickable = button.addComponent<platform::Button>();
        clickable.setTargetGraphic(&face);
        clickable.onClick().connectPersistent(menu, &RoadDrawingMenu::OnCarSelected);
        button.addComponent<services::ButtonSoundPlayer>();
        SceneObject& shown = screens.element(button, "Picture", {0.5f, 0.5f}, {0, 4}, {170, 170});
        auto& car = shown.addComponent<platform::Image>();
        // A sticker the album does not know leaves the picture without a sprite, and the button
        // still works.
        if (const stickers::Sticker* sticker = album.GetSticker(look.sticker)) {
            car.setSprite(stickers::StickerPictures::of(engine, *sticker));
        }
        car.setPreserveAspect(true);
        car.setRaycastTarget(false);
        // Each car's button gets a lock, whatever the player has unlocked, because build does not
        // look at progress. Like the picture, it takes no touches, which leaves them to the
        // button's face.
        picture(screens, button, "Lock", {0.5f, 0.5f}, {0, 0}, {110, 110}, kBoardAtlas, "lock")
            .setRaycastTarget(false);
    }

    SceneObject& boards = screens.element(carMenu, "Boards", {0.5f, 0.5f}, {0, -190}, {1100, 160});
    // One button is made for each theme, so a new theme also needs a picture in the thumbs atlas
    // named "thumb-" plus the theme's name. As with the cars, the offset of 2 centres exactly
    // five.
    const auto& themes = BoardBackground::themes();
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * kRowSpacing;
        // The names count from 1 while the themes count from 0: "Board1" shows themes[0].
        SceneObject& button = screens.element(boards, "Board" + std::to_string(i + 1), {0.5f, 0.5f},
                                              {x, 0}, {kBoardButtonWidth, kBoardButtonHeight});
        platform::Image& face = screens.picture(button, kMenuAtlas, "board-frame");
        auto& clickable = button.addComponent<platform::Button>();
        clickable.setTargetGraphic(&face);
        clickable.onClick().connectPersistent(menu, &RoadDrawingMenu::OnBackgroundSelected);
        button.addComponent<services::ButtonSoundPlayer>();
        // At 176 by 112 the thumbnail leaves 12 units of the frame visible on each side.
        picture(screens, button, "Picture", {0.5f, 0.5f}, {0, 0},
                {kBoardButtonWidth - 24, kBoardButtonHeight - 24}, kThumbsAtlas,
                "thumb-" + std::string(themes[i]))
            .setRaycastTarget(false);
        picture(screens, button, "Mark", {1, 1}, {-12, -12}, {76, 76}, kBoardAtlas, "board-mark")
            .setRaycastTarget(false);
        picture(screens, button, "Lock", {0.5f, 0.5f}, {0, 0}, {80, 80}, kBoardAtlas, "lock")
            .setRaycastTarget(false);
    }

    // BoardBackground::KeepTopRightClear empties the corner this card stands in, so moving the
    // card means changing that cleared area too.
    SceneObject& counter = screens.element(carMenu, "Counter", {1, 1}, {-335, -100}, {250, 120});
    screens.picture(counter, kMenuAtlas, "board-frame").setRaycastTarget(false);
    picture(screens, counter, "Album", {0, 0.5f}, {65, 2}, {104, 104}, "stickers", "car-car")
        .setRaycastTarget(false);
    // The text is left empty here; the menu receives it below as albumCounterText.
    SceneObject& count = screens.element(counter, "Count", {1, 0.5f}, {-62, 2}, {120, 90});
    auto& text = count.addComponent<platform::Text>();
    text.setFontSize(56);
    text.setColor(screens.colors().ink);
    text.setRaycastTarget(false);

    // Has the same place, size and handler as the HUD's back button, so a change to one corner
    // button usually belongs in both.
    platform::Button& home = screens.button(carMenu, "HomeButton", "button-home", {}, menu,
                                            &RoadDrawingMenu::OnCloseButtonPressed);
    ui::ScreenKit::resize(home, 150);
    ui::ScreenKit::anchor(home, {0, 1}, {100, -100});

    game.roadObject = road;
    game.carObject = carObject;
    game.finishObject = finish;
    game.failedRoadUIObject = oops;
    game.tutorialHandObject = hint;
    game.cornerPrefabs = RoadCornerTemplates::all();
    game.lastCollectedObjectIsFinishLine = false;  // a board without corners shows its goal

    menu.screen = screen;
    menu.menuUIObject = carMenu;
    menu.carSelectionUIObject = cars;
    menu.backgroundSelectionUIObject = boards;
    menu.backgroundObject = board;
    menu.albumCounterText = text;
    menu.homeButton = home.object();
    menu.HUDObject = hud;
    menu.gameProgressIndicator = screen.Progress;
    // The car buttons were all built with the first of these two faces; the menu is handed both as
    // sprites.
    menu.carButtonBackgroundUnlocked =
        platform::Atlases::of(engine).sprite(kMenuAtlas, "car-button");
    menu.carButtonBackgroundLocked =
        platform::Atlases::of(engine).sprite(kMenuAtlas, "car-button-locked");
    // Comes last, so the screen receives a menu whose references are already set.
    screen.setController(menu);
}

// Lists the atlases of the car game itself. The stickers and the tutorial hand, which build also
// draws, come from atlases that are not in this list.
std::vector<std::string> CarScene::atlases() {
    return {std::string(kCarsAtlas),
            std::string(kBoardAtlas),
            std::string(kMenuAtlas),
            std::string(kThumbsAtlas),
            std::string(BoardBackground::kAtlas),
            std::string(BoardBackground::kGroundAtlas)};
}

}  // namespace car
