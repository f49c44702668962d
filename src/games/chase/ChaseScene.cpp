/*
 * Assembles the whole chase in one pass: layers, camera with its controller, backdrop, ground,
 * flying toy and hero, and last the references the controller works through. The camera, the
 * flying toy and the hero are separate objects; at run time the controller moves the toy and the
 * hero by their bodies' velocities and sets the camera from the toy's position. Clips and lookups
 * find the toy's picture by the child name "Sprite", so that name ties the helpers together. The
 * atlas lists serve both the animators built here and the list handed out for decoding ahead.
 */
#include "games/chase/ChaseScene.h"

#include <array>
#include <memory>
#include <string>

#include "games/chase/CameraAspectCorrectionChasing.h"
#include "games/chase/ChaseBackdrop.h"
#include "games/chase/ChaseLayers.h"
#include "games/chase/ChaseToyTemplates.h"
#include "games/chase/ChasingFlyingObjectsGame.h"
#include "games/chase/FlyingPlane.h"
#include "games/chase/RunningPemmo.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "services/CollisionTriggerObject.h"
#include "services/SpriteAnimationCollection.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickersManager.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"
#include "ui/SharedUiTemplates.h"
#include "ui/WhiteFlash.h"

namespace chase {
namespace {

using platform::AnimationClip;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

constexpr platform::Color kSky{0.44f, 0.72f, 0.96f, 1};
// The flying toy starts here; the camera trails it by the offset and, at no progress, 7 more.
constexpr Vec3 kPlaneStart{8.0f, 0.6f, 0};
constexpr Vec3 kCameraOffset{1.0f, 0.6f, 10.0f};
// With the ground line at -3 this comes to -0.6, which keeps his feet on the path; no later step
// of the controller changes his height.
constexpr float kHeroY = ChaseBackdrop::kGroundY + 2.4f;  // his frames' pivot over his feet

// Read both by hero() and by atlases(), so a name added here is decoded ahead as well as given to
// his animator.
const char* const kHeroAtlases[] = {"pemmo-run",         "pemmo-fall",
                                    "pemmo-bucket-fall", "pemmo-bucket-walking",
                                    "pemmo-car-fall",    "pemmo-car-drive",
                                    "pemmo-jump",        "pemmo-grab-helicopter",
                                    "pemmo-grab-plane",  "pemmo-grab-plane-fast",
                                    "pemmo-grab-rocket", "pemmo-grab-ufo",
                                    "pemmo-grab-end",    "pemmo-run-fast-plane"};
const char* const kFlyerAtlases[] = {"helicopter-fly", "helicopter-dip", "plane-fly",
                                     "plane-rotate",   "rocket-fly",     "rocket-fire",
                                     "fast-plane",     "ufo-fly"};

// Looks up each name and keeps the order given. A name with no atlas is left out, so the result
// can be shorter than the list and an index into one does not carry over to the other. The
// parameter is generic because callers pass both plain arrays and a std::array.
std::vector<std::shared_ptr<const platform::SpriteAtlas>> load(platform::Engine& engine,
                                                               const auto& names) {
    std::vector<std::shared_ptr<const platform::SpriteAtlas>> out;
    for (const char* name : names) {
        if (auto atlas = platform::Atlases::of(engine).find(name)) {
            out.push_back(std::move(atlas));
        }
    }
    return out;
}

// The flying toy's own clips: flying in from high on the right, and the saucer's vanishing act.
void flyingToyAnimator(SceneObject& toy) {
    // The resting state moves nothing, so the picture stays where the last clip left it; both
    // clips below therefore end at position zero, the second also at full scale.
    auto idle = std::make_shared<AnimationClip>("idle", 0.1f, true);
    auto flyIn = std::make_shared<AnimationClip>("FlyIn", 1.6f);
    // The keys are relative to the toy, which flies on meanwhile. The picture dips to 0.5 below
    // its place at 0.85 s, overshoots to the left at 1.2 s and ends exactly on the toy with no
    // tilt.
    flyIn
        ->localPosition("Sprite", {{0.0f, {9, 3.4f, 0}},
                                   {0.45f, {5.5f, 2.4f, 0}},
                                   {0.85f, {2.2f, -0.5f, 0}},
                                   {1.2f, {-0.5f, 0.2f, 0}},
                                   {1.6f, {0, 0, 0}}})
        .localEulerAngles("Sprite", {{0.0f, {0, 0, 14}},
                                     {0.5f, {0, 0, 22}},
                                     {0.9f, {0, 0, -12}},
                                     {1.3f, {0, 0, 4}},
                                     {1.6f, {0, 0, 0}}});
    auto vanish = std::make_shared<AnimationClip>("UfoDisappear", 1.8f);
    // A squash, then a thin stretch, then nothing: from 0.36 to 1.3 s the scale is zero. The
    // picture has risen by 0.6 at that moment and sinks back while it can't be seen, so it pops up
    // again in its own place.
    vanish
        ->localScale("Sprite", {{0.0f, {1, 1, 1}},
                                {0.12f, {1.25f, 0.8f, 1}},
                                {0.32f, {0.05f, 1.7f, 1}},
                                {0.36f, {0, 0, 1}},
                                {1.3f, {0, 0, 1}},
                                {1.5f, {1.25f, 1.25f, 1}},
                                {1.65f, {0.9f, 0.9f, 1}},
                                {1.8f, {1, 1, 1}}})
        .localPosition("Sprite", {{0.0f, {0, 0, 0}}, {0.36f, {0, 0.6f, 0}}, {1.3f, {0, 0, 0}}});
    auto& animator = toy.addComponent<platform::AnimationController>();
    animator.addState("idle", idle).addState("FlyIn", flyIn).addState("UfoDisappear", vanish);
    // Each trigger shares its name with the state it starts, from whatever state is playing. The
    // way back to "idle" needs no trigger, just the exit time.
    for (const char* trigger : {"FlyIn", "UfoDisappear"}) {
        animator.addTransition(std::string(platform::AnimationController::kAnyState), trigger)
            .onTrigger(trigger);
        animator.addTransition(trigger, "idle").afterExitTime(1.0f);
    }
}

SceneObject& flyingToy(platform::Engine& engine) {
    SceneObject& toy = engine.createObject("ChasingObject");
    // ChaseLayers keeps this layer apart from the hero's and the ground's, so his reaching the toy
    // is decided by the controller's progress and not by a contact.
    toy.setLayer(ChaseLayers::kSky);
    toy.transform().setPosition(kPlaneStart);
    // Kinematic, so gravity leaves it alone; ChasingFlyingObjectsGame::ResetPlayer gives it the
    // steady speed it flies at.
    auto& body = toy.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    body.setFixedRotation(true);
    auto& trigger = toy.addComponent<platform::BoxCollider2D>();
    trigger.setTrigger(true);
    trigger.setSize({2.2f, 1.6f});
    auto& plane = toy.addComponent<FlyingPlane>();
    flyingToyAnimator(toy);

    // The picture is a child so that the clips can move, tilt and scale it without touching the
    // root, whose position the camera and the hero follow. Renaming it would break the clips'
    // tracks and the lookup in build().
    SceneObject& picture = engine.createObject("Sprite", &toy);
    picture.addComponent<platform::SpriteRenderer>().setSortingOrder(5);
    picture.addComponent<services::SpriteAnimator>().spriteAtlases = load(engine, kFlyerAtlases);
    // The fast plane's puff of smoke, behind its jet.
    SceneObject& smoke = engine.createObject("Smoke", &picture);
    // A child of the picture, not of the toy, so the puff tilts and shrinks along with it; sorting
    // order 4 puts it just under the picture's 5.
    smoke.transform().setLocalPosition({-1.55f, 0.05f, 0.01f});
    smoke.addComponent<platform::SpriteRenderer>().setSortingOrder(4);
    smoke.addComponent<services::SpriteAnimator>().spriteAtlases =
        load(engine, std::array{"fast-plane-smoke"});
    plane.ExtraObject = smoke;
    return toy;
}

SceneObject& hero(platform::Engine& engine) {
    SceneObject& pemmo = engine.createObject("Pemmo");
    pemmo.setLayer(ChaseLayers::kPemmo);
    // The x holds until ResetPlayer moves him beyond the left edge of the screen; the height and
    // depth are kept from here.
    pemmo.transform().setPosition({-8, kHeroY, 1});
    pemmo.addComponent<platform::SpriteRenderer>().setSortingOrder(10);
    // Kinematic as well: the controller sets his speed itself, and his layer doesn't meet the
    // ground, so the height he is given here carries him rather than the path.
    auto& body = pemmo.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
    body.setFixedRotation(true);
    // The controller's onCreate subscribes to this relay; without it no toy could trip him or be
    // received.
    pemmo.addComponent<services::CollisionTriggerObject>();
    auto& runner = pemmo.addComponent<RunningPemmo>();
    runner.spriteAtlases = load(engine, kHeroAtlases);
    runner.animationCollection =
        services::SpriteAnimationCollection::Load(engine, "ChasePemmoAnimations");
    runner.stepFirstFrame = 1;
    runner.stepSecondFrame = 5;

    // In his frames' units (his feet 2.4 below the pivot): a toy on the ground meets his shins
    // (the round collider trips him, a little ahead of the rest); toys brought to his body or
    // his head are received.
    auto& shins = pemmo.addComponent<platform::CircleCollider2D>(0.55f);
    // The circle's lowest point is -1.85 - 0.55 = -2.4, level with his feet. The controller tells
    // his colliders apart by shape alone, so a circle here means a trip unless the toy was just
    // let go on him.
    shins.setOffset({0.6f, -1.85f});
    auto& body2 = pemmo.addComponent<platform::BoxCollider2D>();
    // Spans heights -1.2 to 0.1 from the pivot, which leaves a gap of 0.1 above the shins' top at
    // -1.3. A box or a polygon means a toy received, so changing the shape type would change what
    // a contact does.
    body2.setSize({1.5f, 1.3f});
    body2.setOffset({0.3f, -0.55f});
    auto& face = pemmo.addComponent<platform::PolygonCollider2D>();
    face.setPoints({{-0.1f, -0.2f}, {1.0f, -0.2f}, {1.05f, 0.15f}, {0.7f, 0.45f}, {0.0f, 0.4f}});
    auto& lying = pemmo.addComponent<platform::CircleCollider2D>(0.35f);
    // Also reaches down to his feet, -2.05 - 0.35 = -2.4, and being a circle it counts with the
    // shins.
    lying.setOffset({0.9f, -2.05f});
    runner.ColliderBig = shins;
    runner.ColliderBox = body2;
    runner.ColliderFace = face;
    runner.ColliderBottom = lying;
    return pemmo;
}

SceneObject& whiteFlash(const ui::GameKit& kit, SceneObject& hud) {
    SceneObject& flash = kit.screenKit().element(hud, "WhiteFlash", {0.5f, 0.5f}, {}, {});
    auto* rect = flash.getComponent<platform::RectTransform>();
    // Anchored to all four corners of the HUD with no size of its own, it covers whatever the
    // screen's shape is.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    auto& image = flash.addComponent<platform::Image>();
    // It lies over the whole screen, so it must not take the touches meant for the toys.
    image.setRaycastTarget(false);
    image.setColor({1, 1, 1, 0});
    auto& fade = flash.addComponent<ui::WhiteFlash>();
    fade.StartAlpha = 0.35f;
    fade.Duration = 0.3f;
    // Under the progress widget and the popups.
    flash.setSiblingIndex(0);
    return flash;
}

// Gives null when the collection has no sticker of this name; the controller's picture is then
// simply unset.
std::shared_ptr<const platform::Sprite> stickerPicture(platform::Engine& engine, const char* name) {
    const stickers::Sticker* sticker = stickers::StickersManager::Instance().GetSticker(name);
    return sticker != nullptr ? stickers::StickerPictures::of(engine, *sticker) : nullptr;
}

}  // namespace

void ChaseScene::build(platform::Engine& engine) {
    // Comes before any object is made, so that the layer names and the pairs kept apart already
    // hold when the first collider appears.
    ChaseLayers::apply(engine);
    const ui::GameKit kit(engine, stickers::Minigame::Chase);
    SceneObject& camera = kit.camera(kSky);
    camera.addComponent<CameraAspectCorrectionChasing>();
    // Added before the objects it refers to exist. Its onCreate reads those references, so it has
    // to run after this function has filled them in.
    auto& game = camera.addComponent<ChasingFlyingObjectsGame>();
    ui::GameScreen& screen = kit.screen();
    screen.setController(game);

    ChaseBackdrop::build(engine, camera);
    // A child of the camera, so the 80 units of floor travel along and the path never runs out.
    // The box is 4 high and centred 2 below the ground line, which puts its top exactly on the
    // line.
    SceneObject& ground = engine.createObject("Ground", &camera);
    ground.setLayer(ChaseLayers::kGround);
    ground.transform().setLocalPosition({0, ChaseBackdrop::kGroundY - 2.0f, 12});
    ground.addComponent<platform::BoxCollider2D>().setSize({80, 4});
    // Rides with the camera, so new toys appear at the same distance ahead however far the chase
    // has come.
    SceneObject& anchor = engine.createObject("GroundSpawnTarget", &camera);
    // Off the right edge of the widest screen, a little above the path so toys settle onto it.
    anchor.transform().setLocalPosition({11.5f, ChaseBackdrop::kGroundY + 1.8f, 13});

    SceneObject& toy = flyingToy(engine);
    SceneObject& pemmo = hero(engine);
    SceneObject& highlight = engine.instantiate(ChaseToyTemplates::grabHighlight());
    highlight.setName("GrabIndicator");

    game.chasingObject = toy;
    game.chasingObjectSprite = platform::Ref<SceneObject>(toy.findChild("Sprite"));
    game.playerObject = pemmo;
    game.groundSpawnTarget = anchor;
    game.spawnablePrefabs = ChaseToyTemplates::single();
    game.spawnableStackedPrefabs = ChaseToyTemplates::stacked();
    game.hudMenu = screen.Hud;
    game.TutorialHandPrefab = &ui::SharedUiTemplates::tutorialHand();
    game.gameScreen = screen;
    game.GrabIndicator = highlight;
    // The controller makes a second glow of its own from this template, besides the one
    // instantiated above.
    game.grabIndicatorSpriteClonePrefab = &ChaseToyTemplates::grabHighlight();
    if (SceneObject* hud = screen.Hud.get()) {
        game.WhiteFlash = whiteFlash(kit, *hud);
    }
    if (ui::ProgressIndicator* bar = screen.Progress.get()) {
        game.progressIndicator = *bar;
        game.UIBoxProgressEmpty = bar->emptyImage;
        game.UIBoxProgressFull = bar->fullImage;
    }
    game.collectingSpriteHelicopter = stickerPicture(engine, "chase-helicopter");
    game.collectingSpritePlane = stickerPicture(engine, "chase-plane");
    game.collectingSpritePlaneFast = stickerPicture(engine, "chase-fast-plane");
    game.collectingSpriteRocket = stickerPicture(engine, "chase-rocket");
    game.collectingSpriteUfo = stickerPicture(engine, "chase-ufo");
    game.cameraOffsetFromChasingObject = kCameraOffset;
}

// Has to name whatever the scene looks up by name: an atlas missing here would not be decoded
// ahead. The smoke and the meadow are added by hand because they stand in neither list.
std::vector<std::string> ChaseScene::atlases() {
    std::vector<std::string> out(std::begin(kHeroAtlases), std::end(kHeroAtlases));
    out.insert(out.end(), std::begin(kFlyerAtlases), std::end(kFlyerAtlases));
    out.emplace_back("fast-plane-smoke");
    for (std::string_view name : ChaseToyTemplates::atlases()) {
        out.emplace_back(name);
    }
    out.emplace_back("chase-meadow");
    return out;
}

}  // namespace chase
