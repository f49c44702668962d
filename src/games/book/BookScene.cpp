/*
 * Puts together the whole Book scene in code: landscape, colliders, the flying book, the hero, the
 * raven, the spawners and the interface. BookScene::build first makes the camera, which also
 * carries the FlyingbookGame component, and then hands that component to the helper functions.
 * Most helpers create their objects and store references to them in its fields, which is how the
 * game reaches the scene. The order matters in places, as the raven's chase takes the book from
 * the game. Atlases that are not found are skipped without an error.
 */
#include "games/book/BookScene.h"

#include <string>

#include "games/book/BookTemplates.h"
#include "games/book/CameraAspectCorrectionFlyingBook.h"
#include "games/book/FlyingbookComponent.h"
#include "games/book/FlyingbookGame.h"
#include "games/book/PaperSpawner.h"
#include "games/book/Pemmo.h"
#include "games/book/Raven.h"
#include "games/book/RavenChasingBookBehaviour.h"
#include "games/book/RavenFlyingHorizontal.h"
#include "games/book/SpawnerItems.h"
#include "games/book/SymbolUI.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "platform/tween/Tweens.h"
#include "services/ObjectsPooling.h"
#include "services/SpriteAnimationCollection.h"
#include "services/SpriteAnimator.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"
#include "ui/SharedUiTemplates.h"
#include "ui/WhiteFlash.h"

namespace book {
namespace {

using platform::Color;
using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

// The track: the hero's feet stand on y = kGround; his frame's middle is 1.38 above them.
constexpr float kGround = -2.58f;
// This is kGround + 1.38 worked out by hand, so a change of kGround has to be carried over here.
constexpr float kHeroY = -1.2f;
// Layer numbers, given their names in buildWalls and put on the side walls and the ground there.
constexpr int kWallsLayer = 8;
constexpr int kGroundLayer = 9;

// Looks in the world atlas first and then in "book-land", so a name present in both comes from the
// first. With no match the result is null, and the object is still made, just without a picture.
std::shared_ptr<const platform::Sprite> world(Engine& engine, const char* name) {
    for (const char* atlasName : {BookTemplates::kWorldAtlas, "book-land"}) {
        if (auto atlas = platform::Atlases::of(engine).find(atlasName)) {
            if (auto sprite = atlas->sprite(name)) {
                return sprite;
            }
        }
    }
    return nullptr;
}

// `at` is relative to the parent. In this scene a larger z goes with a lower sorting order, from
// the sky at 40 and -100 to the ground at 10 and -20; keep the two in step when adding a layer.
SceneObject& scenery(Engine& engine, SceneObject& parent, const char* name, const char* sprite,
                     Vec3 at, int order) {
    SceneObject& thing = engine.createObject(name, &parent);
    thing.transform().setLocalPosition(at);
    auto& renderer = thing.addComponent<platform::SpriteRenderer>();
    renderer.setSprite(world(engine, sprite));
    renderer.setSortingOrder(order);
    return thing;
}

platform::BoxCollider2D& box(SceneObject& owner, platform::Vec2 size, platform::Vec2 offset,
                             bool trigger) {
    auto& collider = owner.addComponent<platform::BoxCollider2D>();
    collider.setSize(size);
    collider.setOffset(offset);
    collider.setTrigger(trigger);
    return collider;
}

// A thin upright trigger at the hero's height: it can report that something reached `x` but does
// not block the way. It has no parent, so `x` is a world position.
SceneObject& marker(Engine& engine, const char* name, float x) {
    SceneObject& m = engine.createObject(name);
    m.transform().setPosition({x, kHeroY, 0});
    box(m, {0.2f, 3.0f}, {}, true);
    return m;
}

// The landscape: sky, far hills, trees, the track with its bridge over a brook.
void buildWorld(Engine& engine) {
    SceneObject& land = engine.createObject("Landscape");
    SceneObject& sky = scenery(engine, land, "Sky", "sky", {0, 0.6f, 40}, -100);
    sky.transform().setLocalScale({140, 4.2f, 1});
    SceneObject& sun = scenery(engine, land, "Sun", "sun", {4.3f, 2.0f, 35}, -95);
    // The sun breathes slowly.
    platform::Tweens::scale(sun, {1.08f, 1.08f, 1}, 2.5f)
        ->setEase(platform::Ease::InOutSine)
        .setLoops(platform::Tween::kInfinite, platform::LoopType::Yoyo);
    // `drift` is how far a cloud moves from `at.x`, with its sign giving the direction, and
    // `seconds` is the time for one way. "cloud-1" sways between -5.5 and -3.9, "cloud-2" between
    // 1.0 and -0.2. The differing times keep the clouds from moving in step.
    const struct {
        const char* sprite;
        Vec3 at;
        float drift;
        float seconds;
    } clouds[] = {{"cloud-1", {-5.5f, 3.4f, 34}, 1.6f, 11},
                  {"cloud-2", {1.0f, 4.1f, 34}, -1.2f, 14},
                  {"cloud-3", {-1.5f, 2.2f, 34}, 1.0f, 9}};
    int index = 0;
    for (const auto& c : clouds) {
        SceneObject& cloud =
            scenery(engine, land, ("Cloud" + std::to_string(++index)).c_str(), c.sprite, c.at, -90);
        platform::Tweens::localMoveX(cloud, c.at.x + c.drift, c.seconds)
            ->setEase(platform::Ease::InOutSine)
            .setLoops(platform::Tween::kInfinite, platform::LoopType::Yoyo);
    }
    // The wide strips in two halves meeting in the middle (x -0.1 to 0.1 overlaps).
    scenery(engine, land, "HillsLeft", "hills-left", {-4.45f, kGround + 1.65f, 30}, -80);
    // With its middle at 4.45 and its inner edge at -0.1, each half is 9.1 wide, so the pair
    // covers x from -9.0 to 9.0. Shifting one half, or using a narrower picture, opens a gap in
    // the middle.
    scenery(engine, land, "HillsRight", "hills-right", {4.45f, kGround + 1.65f, 30}, -80);
    scenery(engine, land, "TreeLeft", "tree-1", {-3.3f, kGround + 1.55f, 20}, -60);
    scenery(engine, land, "TreeRight", "tree-2", {6.9f, kGround + 1.75f, 20}, -60);
    scenery(engine, land, "Bush", "bush", {2.6f, kGround + 0.3f, 18}, -55);
    // Drawn over the hills, trees and bush, but under the hero at order 5.
    scenery(engine, land, "GroundLeft", "ground-left", {-4.45f, kGround - 1.35f, 10}, -20);
    scenery(engine, land, "GroundRight", "ground-right", {4.45f, kGround - 1.35f, 10}, -20);
}

// The hero starts off to the left at x -9.5, between the two destination markers of buildWalls.
// His renderer gets no sprite here; the atlases and the stool collection handed to Pemmo hold his
// pictures.
void buildHero(Engine& engine, FlyingbookGame& game) {
    SceneObject& hero = engine.createObject("Pemmo");
    hero.transform().setPosition({-9.5f, kHeroY, 0});
    hero.addComponent<platform::SpriteRenderer>().setSortingOrder(5);
    auto& pemmo = hero.addComponent<Pemmo>();
    auto& atlases = platform::Atlases::of(engine);
    for (std::string_view name : Pemmo::AtlasNames()) {
        if (auto atlas = atlases.find(name)) {
            pemmo.spriteAtlases.push_back(atlas);
        }
    }
    pemmo.animationCollection =
        services::SpriteAnimationCollection::Load(engine, Pemmo::kStoolCollection);
    // These three stand side by side without overlapping: left from -0.65 to -0.25, middle from
    // there to 0.25, right on to 0.65. A touch can so be told apart by the part of the body it
    // hits. The middle box ends 1.3 below the frame's middle, at y -2.5, just above the ground.
    pemmo.ColliderMiddle = box(hero, {0.5f, 2.2f}, {0, -0.2f}, true);
    pemmo.ColliderLeft = box(hero, {0.4f, 1.6f}, {-0.45f, -0.4f}, true);
    pemmo.ColliderRight = box(hero, {0.4f, 1.6f}, {0.45f, -0.4f}, true);
    auto& dance = box(hero, {1.0f, 2.0f}, {0, -0.3f}, true);
    // The boxes for the basket dance, the stool and the small pose begin switched off, leaving the
    // three above as the hero's active ones. The stool box sits high, 0.5 to 1.7 above his middle;
    // the small one low, 1.3 to 0.5 below it.
    dance.setEnabled(false);
    pemmo.ColliderBasketDance = dance;
    auto& stool = box(hero, {1.0f, 1.2f}, {0, 1.1f}, true);
    stool.setEnabled(false);
    pemmo.ColliderStool = stool;
    auto& small = box(hero, {0.8f, 0.8f}, {0, -0.9f}, true);
    small.setEnabled(false);
    pemmo.ColliderSmall = small;
    game.pemmo = hero;
}

void buildBook(Engine& engine, FlyingbookGame& game) {
    SceneObject& book = engine.createObject("FlyingBook");
    book.setTag("Player");
    book.transform().setPosition({-2.0f, 0.4f, 0});
    auto& body = book.addComponent<platform::PhysicsBody>();
    // Without gravity the book hovers, and the strong damping brings it to rest soon after a push
    // instead of letting it glide on. Fixed rotation keeps it upright when it bumps into
    // something.
    body.setGravityScale(0);
    body.setLinearDamping(20);
    body.setFixedRotation(true);
    auto& collider = book.addComponent<platform::BoxCollider2D>();
    collider.setSize({1.1f, 0.85f});
    book.addComponent<platform::SpriteRenderer>().setSortingOrder(20);
    auto& animator = book.addComponent<services::SpriteAnimator>();
    if (auto atlas = platform::Atlases::of(engine).find("flying-book")) {
        animator.spriteAtlases.push_back(atlas);
    }
    auto& trail = book.addComponent<platform::TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.35f;
    trail.startColor = Color::fromBytes(255, 246, 190, 200);
    trail.endColor = Color::fromBytes(200, 170, 255, 0);
    // The trail is off at first and sits one order below the book, so it is drawn behind it once
    // it is switched on.
    trail.emitting = false;
    trail.setSortingOrder(19);
    auto& flying = book.addComponent<FlyingbookComponent>();
    flying.trailRenderer = trail;
    flying.colliders.emplace_back(collider);
    // buildRaven reads this field to give the raven its target, so the book has to be built before
    // the raven.
    game.workbookObject = book;

    SceneObject& reset = engine.createObject("BookResetPosition");
    reset.transform().setPosition({0, -1.6f, 0});
    game.bookResetPosition = reset;
    SceneObject& handPlace = engine.createObject("TutorialHandPlace");
    handPlace.transform().setPosition({-2.0f, -1.6f, -1});
    game.tutorialHandParent = handPlace;
}

// The raven's flight at level 3: in from the left high up, a swoop over the track, out to the
// right and back along the top. Its picture is turned to the way it flies.
std::shared_ptr<platform::AnimationClip> ravenPath() {
    // The first and last keys share one position, so the path can start over after 16 seconds
    // without a jump. The bird is farthest right, at x 6.8, at 9.0 seconds, the very moment its
    // picture turns; the two times have to move together. The scale keys at 8.99 and 9.0 squeeze
    // the turn into a hundredth of a second, where keys further apart would show the picture
    // slowly narrowing and widening again.
    auto clip = std::make_shared<platform::AnimationClip>("path", 16.0f, true);
    const Vec3 start = Raven::defaultPosition;
    clip->localPosition("", {{0.0f, start},
                             {2.5f, {-4.0f, 2.6f, 0}},
                             {5.0f, {0.0f, 0.3f, 0}},
                             {7.5f, {4.5f, 1.6f, 0}},
                             {9.0f, {6.8f, 3.0f, 0}},
                             {11.5f, {2.0f, 2.2f, 0}},
                             {13.5f, {-3.0f, 0.8f, 0}},
                             {16.0f, start}});
    // The body faces left while it stands still; the picture is turned back while it flies right.
    clip->localScale(
        "RavenAnimation",
        {{0.0f, {-1, 1, 1}}, {8.99f, {-1, 1, 1}}, {9.0f, {1, 1, 1}}, {16.0f, {1, 1, 1}}});
    return clip;
}

// The body is kinematic, so it is moved by the clip or by scripts and not by forces or collisions,
// and its circle is a trigger that detects the book without pushing it.
void buildRaven(Engine& engine, FlyingbookGame& game) {
    SceneObject& bird = engine.createObject("Raven");
    bird.transform().setLocalPosition(Raven::defaultPosition);
    auto& body = bird.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    body.setGravityScale(0);
    body.setFixedRotation(true);
    auto& circle = bird.addComponent<platform::CircleCollider2D>();
    circle.setRadius(0.42f);
    circle.setTrigger(true);
    // A child of its own, so that turning the picture leaves the body and the circle alone. The
    // clip finds it by this name; renaming it here alone would stop the turning.
    SceneObject& picture = engine.createObject("RavenAnimation", &bird);
    picture.addComponent<platform::SpriteRenderer>().setSortingOrder(15);
    auto& controller = bird.addComponent<platform::AnimationController>();
    controller.addState("path", ravenPath());
    // Firing "reset" leads back to the flight path from whatever state the controller is in.
    controller.addTransition(std::string(platform::AnimationController::kAnyState), "path")
        .onTrigger("reset");
    auto& chase = bird.addComponent<RavenChasingBookBehaviour>();
    chase.rigidbody = body;
    // Copied from the game now, so a book set later would not reach the chase.
    chase.flyingBook = game.workbookObject;
    chase.setEnabled(false);
    auto& horizontal = bird.addComponent<RavenFlyingHorizontal>();
    horizontal.rigidbody = body;
    // The chase and this flight share the one body that the path clip moves as well. Both begin
    // disabled, so that they do not pull at the bird along with the clip; whoever enables one has
    // to mind the others.
    horizontal.setEnabled(false);
    auto& raven = bird.addComponent<Raven>();
    auto& atlases = platform::Atlases::of(engine);
    for (const char* name : {"raven-fly", "raven-fly-down", "raven-catch"}) {
        if (auto atlas = atlases.find(name)) {
            raven.spriteAtlases.push_back(atlas);
        }
    }
    raven.Rigidbody = body;
    raven.RavenAnimationObject = picture;
    raven.Animator = controller;
    game.raven = raven;
}

// Makes two independent spawners: one for the letters that come in from the left, one for the
// obstacles on the track.
void buildSpawners(Engine& engine, FlyingbookGame& game) {
    SceneObject& papers = engine.createObject("PaperSpawner");
    auto& spawner = papers.addComponent<PaperSpawner>();
    spawner.PaperPrefab = &BookTemplates::paper();
    // One row per difficulty, each with more starting heights than the last: 3, 4 and 5. The rows
    // are added to PaperSpawnDifficulties in this order, so a row's index is its level.
    const std::vector<std::vector<float>> heights = {
        {-0.4f, 0.6f, 1.6f}, {-0.8f, 0.2f, 1.1f, 1.9f}, {-1.2f, -0.4f, 0.4f, 1.2f, 1.9f}};
    for (std::size_t level = 0; level < heights.size(); ++level) {
        SceneObject& points =
            engine.createObject("PaperSpawnDifficulty" + std::to_string(level), &papers);
        for (std::size_t i = 0; i < heights[level].size(); ++i) {
            SceneObject& point = engine.createObject("SpawnPoint" + std::to_string(i), &points);
            point.transform().setPosition({-8.6f, heights[level][i], 0});
        }
        spawner.PaperSpawnDifficulties.emplace_back(points);
    }
    // No letters come while this object is inactive; the points above are its children and are
    // inactive along with it.
    papers.setActive(false);
    game.paperSpawner = spawner;

    SceneObject& items = engine.createObject("SpawnerItems");
    auto& obstacles = items.addComponent<SpawnerItems>();
    obstacles.MinSpawnTime = 5.0f;
    obstacles.MaxSpawnTIme = 9.0f;
    obstacles.FirstItemSpawnTime = 4.0f;
    obstacles.SpawnTimeDifficultyMultiplier = 0.0f;
    obstacles.MaxNumberOfItems = 3;
    // The templates live until the program ends, so keeping plain pointers to them is fine.
    obstacles.Items = {{&BookTemplates::stool(), {0, 0}, 0},
                       {&BookTemplates::ball(), {0, 0}, 1},
                       {&BookTemplates::basket(), {0, 0}, 1}};
    int index = 0;
    // Four places, against a MaxNumberOfItems of 3. They lie on the ground line because the
    // obstacle templates are built upwards from their own origin.
    for (float x : {-2.6f, 0.2f, 2.9f, 4.6f}) {
        SceneObject& place = engine.createObject("ItemPosition" + std::to_string(++index), &items);
        place.transform().setPosition({x, kGround, -0.5f});
        obstacles.Positions.emplace_back(place);
    }
    game.SpawnerItems = obstacles;
}

void buildWalls(Engine& engine, CameraAspectCorrectionFlyingBook& fit, FlyingbookGame& game) {
    platform::Layers::setName(kWallsLayer, "Walls");
    platform::Layers::setName(kGroundLayer, "Ground");
    SceneObject& ground = engine.createObject("GroundCollider");
    ground.setLayer(kGroundLayer);
    // The box is 2 high and centred 1 below kGround, so its top is exactly the line the hero's
    // feet stand on.
    ground.transform().setPosition({0, kGround - 1.0f, 0});
    box(ground, {40, 2}, {}, false);
    game.groundObject = ground;
    SceneObject& left = engine.createObject("LeftWall");
    left.setLayer(kWallsLayer);
    // Shifted outwards by half its width, so the inner face lies at the object's own x; the right
    // wall mirrors this. Whoever moves a wall can therefore set its x to the edge wanted. Neither
    // wall is placed here; both are handed to `fit`.
    box(left, {1, 30}, {-0.5f, 0}, false);
    // Mind the names: `fit.RightWall` is this object, while the object called "RightWall" is the
    // trigger for letters further down.
    SceneObject& right = engine.createObject("RightBookWall");
    right.setLayer(kWallsLayer);
    box(right, {1, 30}, {0.5f, 0}, false);
    SceneObject& top = engine.createObject("TopCollider");
    // Unlike the side walls this box is centred on its object, so its lower face is half a unit
    // below the object's y.
    auto& ceiling = box(top, {40, 1}, {}, false);
    fit.TopCollider = ceiling;
    fit.LeftWall = left;
    fit.RightWall = right;
    // Letters that have crossed the sky go a moment after reaching the far right.
    SceneObject& letterEnd = engine.createObject("RightWall");
    letterEnd.transform().setPosition({9.6f, 0, 0});
    box(letterEnd, {0.4f, 30}, {}, true);

    // The hero's start at -9.5 lies between these two markers.
    game.leftMostDestination = marker(engine, "LeftMostDestination", -13.0f);
    game.rightMostDestination = marker(engine, "RightMostDestination", 7.2f);
    // No field keeps this one, so its object name is what identifies it. It stands 0.9 before the
    // right destination.
    marker(engine, "RightPemmoWall", 6.3f);
}

// `screen` must already have its Hud, which is used here without a check; the other parts are
// passed on to the game as they are.
void buildInterface(Engine& engine, const ui::GameKit& kit, ui::GameScreen& screen,
                    FlyingbookGame& game) {
    SceneObject& hud = *screen.Hud;
    game.hudMenu = hud;
    game.progressIndicator = screen.Progress;
    game.StickerPopup = screen.RewardPopup;
    game.screen = screen;

    // The letter asked for, on a card beside the progress bar.
    SceneObject& cell = kit.screenKit().element(hud, "SymbolCell", {0, 1}, {330, -140}, {130, 130});
    // Takes no touches, so the card and its letters do not get in the way of dragging the book
    // beneath them.
    kit.screenKit().picture(cell, "ui-kit", "panel").setRaycastTarget(false);
    auto& symbol = cell.addComponent<SymbolUI>();
    // Two labels of the same size in the same spot, one for each state of the letter, differing in
    // colour.
    for (const char* name : {"Uncollected", "Collected"}) {
        SceneObject& label = kit.screenKit().element(cell, name, {0.5f, 0.5f}, {0, 4}, {130, 130});
        auto& text = label.addComponent<platform::Text>();
        text.setFontSize(96);
        text.setAlignment(platform::Text::Align::Middle, platform::Text::Align::Middle);
        // Compared as string_view, since comparing the plain pointers would compare addresses and
        // not the text.
        text.setColor(std::string_view(name) == "Collected" ? Color::fromBytes(255, 200, 40)
                                                            : Color::fromBytes(70, 60, 140));
        text.setRaycastTarget(false);
        (std::string_view(name) == "Collected" ? symbol.Collected : symbol.Uncollected) = text;
    }
    // Comes after the loop because both labels have to be in place before one state is chosen.
    symbol.SetCollected(false);
    game.symbolCell = symbol;

    // Anchored to all four corners of the HUD with no extra size, so the image covers it at
    // whatever size it has. It ignores touches and begins inactive, staying out of sight until the
    // game activates it.
    auto flash = [&engine, &hud](const char* name, float alpha) -> SceneObject& {
        SceneObject& white = engine.createObject(name, &hud);
        auto& rect = white.addComponent<platform::RectTransform>();
        rect.setAnchors({0, 0}, {1, 1});
        rect.setSizeDelta({0, 0});
        white.addComponent<platform::Image>().setRaycastTarget(false);
        white.addComponent<ui::WhiteFlash>().StartAlpha = alpha;
        white.setActive(false);
        return white;
    };
    // A faint flash for a letter, and a nearly full one for a finished level.
    game.whiteFlashLetter = flash("WhiteFlashLetter", 0.3f);
    game.whiteFlashLevelCompleted = flash("WhiteFlashLevelCompleted", 0.85f);

    for (const stickers::Sticker& sticker :
         stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::Book)) {
        game.ProgressIndicatorImages.push_back(stickers::StickerPictures::of(engine, sticker));
    }
    game.tutorialHandPrefab = &ui::SharedUiTemplates::tutorialHand();
}

}  // namespace

// The camera and the screen come first, as the helpers below fill in components that live on them.
void BookScene::build(Engine& engine) {
    const ui::GameKit kit(engine, stickers::Minigame::Book);
    SceneObject& camera = kit.camera(Color::fromBytes(150, 208, 246));
    camera.transform().setPosition({0, -0.6f, -10});
    auto& fit = camera.addComponent<CameraAspectCorrectionFlyingBook>();
    auto& game = camera.addComponent<FlyingbookGame>();
    ui::GameScreen& screen = kit.screen();
    screen.setController(game);

    SceneObject& pool = engine.createObject("ObjectsPooling");
    auto& pooling = pool.addComponent<services::ObjectsPooling>();
    // Entries of the two lists belong together by position, so a new template here needs a number
    // in the second list as well.
    pooling.objectsToPreload = {
        platform::Ref<const platform::ObjectTemplate>(BookTemplates::paperCollected()),
        platform::Ref<const platform::ObjectTemplate>(BookTemplates::wrongPaperCollected()),
        platform::Ref<const platform::ObjectTemplate>(BookTemplates::bookMagic())};
    pooling.objectsToPreloadTimes = {4, 4, 4};
    game.FXPaperCollected = &BookTemplates::paperCollected();
    game.FXWrongPaperCollected = &BookTemplates::wrongPaperCollected();
    game.FXBookMagic = &BookTemplates::bookMagic();

    // buildBook has to stay ahead of buildRaven, and buildWalls needs the `fit` made above; the
    // rest do not depend on one another.
    buildWorld(engine);
    buildWalls(engine, fit, game);
    buildBook(engine, game);
    buildHero(engine, game);
    buildRaven(engine, game);
    buildSpawners(engine, game);
    buildInterface(engine, kit, screen, game);
}

// The hero's atlases and the ones the other helpers look up by name. Since those lookups skip what
// they cannot find, a name forgotten here shows up as a missing picture and not as an error.
std::vector<std::string> BookScene::atlases() {
    std::vector<std::string> names(Pemmo::AtlasNames().begin(), Pemmo::AtlasNames().end());
    for (const char* name :
         {"pemmo-stool", "pemmo-balance-left", "raven-fly", "raven-fly-down", "raven-catch",
          "flying-book", BookTemplates::kWorldAtlas, "book-land"}) {
        names.emplace_back(name);
    }
    return names;
}

}  // namespace book
