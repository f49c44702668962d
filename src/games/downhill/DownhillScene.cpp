/*
 * Assembles the ride's scene out of engine objects and wires them together. The collision layers
 * come first, then the camera with its fitting and game components, and after them the sky, ground
 * and cart, whose references fill those components' fields at the end. The sky, spawn targets and
 * cleaner hang under the camera and travel with it, while the cart and the ground strip stand on
 * their own in the world. Pictures are looked up by atlas and sprite name, and an atlas that isn't
 * found leaves its object without a picture instead of stopping the build.
 */
#include "games/downhill/DownhillScene.h"

#include <initializer_list>
#include <string>

#include "games/downhill/CartShadow.h"
#include "games/downhill/DestoryerComponent.h"
#include "games/downhill/DownhillCameraFit.h"
#include "games/downhill/DownhillCart.h"
#include "games/downhill/DownhillDrivingGame.h"
#include "games/downhill/DownhillLayers.h"
#include "games/downhill/DownhillTemplates.h"
#include "games/downhill/FloatingAboveItem.h"
#include "games/downhill/PanningBackground.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "services/CollisionTriggerObject.h"
#include "services/RepeatingBackground.h"
#include "services/SpriteAnimator.h"
#include "stickers/Minigame.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"
#include "ui/LevelFlyingText.h"
#include "ui/ProgressIndicator.h"

namespace downhill {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kBackdropAtlas = "downhill-backdrop";
constexpr const char* kGroundAtlas = "downhill-ground";

// Heights of the hero's hops in his frames, in units above the cart at rest: the box on the
// cart is there while he hangs at the top of each, so the masks and curves are too.
constexpr float kJumpLift = 1.5f;
// The two lifts feed the masks, the catching curves and the shadow alike, so a change moves them
// together. At the peak of a double hop the top of the box's front is 2.9 + 0.98 = 3.88 cart units
// up.
constexpr float kDoubleJumpLift = 2.9f;
// The box at the back of the cart, in the cart's units: its middle and the top of its front.
constexpr Vec2 kCrate{-0.92f, 0.98f};
// 0.8125, so the catching zone's width of 4 cart units is 3.25 units of the ride.
constexpr float kCartScale = 52.0f / 64.0f;

// Drawing order, back to front.
constexpr int kSkySorting = -100;
constexpr int kGroundSorting = 5;
constexpr int kShadowSorting = 10;
// One step behind the hero, so his frames cover the empty cart where the two overlap.
constexpr int kEmptyCartSorting = 19;
constexpr int kHeroSorting = 20;

constexpr float kGroundPieceWidth = 12.0f;
// An even count, because the pieces alternate between two pictures and the last is followed by the
// first when the strip comes round. An odd count would put two alike side by side.
constexpr int kGroundPieces = 4;
constexpr float kLayerWidth = 24.0f;

// The renderer is added and sorted even when the atlas isn't found, so a caller can rely on the
// returned reference but not on a sprite being set.
platform::SpriteRenderer& picture(SceneObject& o, const char* atlas, const char* sprite,
                                  int sorting) {
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    if (auto found = platform::Atlases::of(o.engine()).find(atlas)) {
        renderer.setSprite(found->sprite(sprite));
    }
    renderer.setSortingOrder(sorting);
    return renderer;
}

// The position is relative to the parent, so under the cart it is in cart units and shrinks with
// the cart's scale.
SceneObject& child(SceneObject& parent, const char* name, Vec3 at) {
    SceneObject& o = parent.engine().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// As a trigger the box reports what enters it without pushing it away. The layer decides, through
// the table in DownhillLayers, what the zone can notice at all.
SceneObject& trigger(SceneObject& parent, const char* name, Vec2 centre, Vec2 size, int layer) {
    SceneObject& zone = child(parent, name, {centre.x, centre.y, 0});
    zone.setLayer(layer);
    zone.addComponent<platform::BoxCollider2D>(size).setTrigger(true);
    zone.addComponent<services::CollisionTriggerObject>();
    return zone;
}

// A curve from where a thing is caught (its first point, moved there at the catch) over the
// hero's head into the box.
SceneObject& curve(SceneObject& cart, const char* name, float lift) {
    // With a lift of 1.5 the three points lie at heights 3.9, 4.5 and 2.33. The last is 0.15 below
    // the top of the box's front, so the path ends inside the box and not on its edge.
    SceneObject& c = child(cart, name, {});
    child(c, "Start", {1.6f, lift + 2.4f, 0});
    child(c, "OverHead", {-0.25f, lift + 3.0f, 0});
    child(c, "IntoBox", {kCrate.x, lift + kCrate.y - 0.15f, 0});
    return c;
}

// Placed at the top of the box's front for the given lift: 1.5 + 0.98 = 2.48 for the single hop.
// Without the props atlas the object still exists, but carries no mask component.
SceneObject& mask(SceneObject& cart, const char* name, float lift) {
    SceneObject& m = child(cart, name, {kCrate.x, lift + kCrate.y, 0});
    if (auto atlas = platform::Atlases::of(cart.engine()).find(DownhillTemplates::kPropsAtlas)) {
        m.addComponent<platform::SpriteMask>().setSprite(atlas->sprite("crate-mask"));
    }
    return m;
}

SceneObject& buildCart(platform::Engine& engine) {
    SceneObject& cart = engine.createObject(DownhillCart::kObjectName);
    // Everything of the cart is in cart units, its frames drawn at 52 pixels to the unit: a
    // cart unit is 52 / 64 of a unit of the ride.
    cart.transform().setLocalScale({kCartScale, kCartScale, 1});
    auto& body = cart.addComponent<platform::PhysicsBody>();
    // Keeps contacts at the wheels from tipping the cart over.
    body.setFixedRotation(true);
    body.setSleepingAllowed(false);
    auto& rider = cart.addComponent<DownhillCart>();
    rider.fallDownLayerMask = platform::Layers::bit(DownhillLayers::Collectable);
    rider.obstacleLayerMask = platform::Layers::bit(DownhillLayers::Obstacle);

    SceneObject& box = child(cart, "Collider", {0.05f, 0.86f, 0});
    box.setLayer(DownhillLayers::CartBox);
    // Spans heights 0.41 to 1.31 and is on a layer that doesn't meet the ground, so the cart rests
    // on its wheels alone.
    box.addComponent<platform::BoxCollider2D>(Vec2{2.5f, 0.9f});
    for (const auto& [name, x] : {std::pair{"WheelBack", -0.82f}, std::pair{"WheelFront", 0.9f}}) {
        // The centre's height equals the radius, 0.3, so the wheels touch down at height 0. The
        // cart's origin is therefore on the road line, and the heights of the sensors, masks and
        // curves count from there.
        SceneObject& wheel = child(cart, name, {x, 0.3f, 0});
        wheel.setLayer(DownhillLayers::CartWheels);
        wheel.addComponent<platform::CircleCollider2D>(0.3f).setMaterial({0.25f, 0.0f});
    }

    SceneObject& shadow = child(cart, "Shadow", {});
    picture(shadow, DownhillTemplates::kPropsAtlas, "cart-shadow", kShadowSorting);
    auto& shade = shadow.addComponent<CartShadow>();
    shade.cart = rider;
    // The ramp counts as ground for the shadow, unlike for the spawn targets in build, which look
    // for the Ground layer alone.
    shade.groundMask =
        platform::Layers::bit(DownhillLayers::Ground) | platform::Layers::bit(DownhillLayers::Ramp);
    shade.hopLift = kJumpLift;
    shade.doubleHopLift = kDoubleJumpLift;

    SceneObject& hero = child(cart, "Pemmo", {});
    // No sprite is set here; the pictures come from the animator's atlases, added in the order
    // atlasNames() gives, with any that isn't found skipped.
    hero.addComponent<platform::SpriteRenderer>().setSortingOrder(kHeroSorting);
    auto& animator = hero.addComponent<services::SpriteAnimator>();
    auto& atlases = platform::Atlases::of(engine);
    for (const std::string& name : DownhillCart::atlasNames()) {
        if (auto atlas = atlases.find(name)) {
            animator.spriteAtlases.push_back(atlas);
        }
    }
    SceneObject& empty = child(cart, "EmptyCart", {});
    picture(empty, DownhillTemplates::kPropsAtlas, "cart-empty", kEmptyCartSorting);
    empty.setActive(false);
    rider.cartObject = empty;

    mask(cart, "JumpSpriteMask", kJumpLift);
    mask(cart, "DoubleJumpSpriteMask", kDoubleJumpLift);
    // In the special jump the box keeps its resting place relative to the cart, hence a lift of 0
    // here and in SpecialJumpCurve.
    mask(cart, "SpecialJumpSpriteMask", 0.0f);

    // The catching zone reaches ahead of the cart, so that what comes flying at the box is in
    // it before it touches the box.
    SceneObject& zone =
        trigger(cart, "CatchingZone", {0.7f, 3.25f}, {4.0f, 4.7f}, DownhillLayers::CatchSensor);
    // Only the collider is off; the object stays active, so enabling the collider is enough to
    // start catching. The zone spans x from -1.3 to 2.7 while the cart's box ends at 1.3, which
    // leaves 1.4 units of reach ahead.
    zone.getComponent<platform::BoxCollider2D>()->setEnabled(false);
    rider.objectDetector = zone;
    // Covers x from 1.6 to 4.6, starting 0.3 beyond the front of the cart's box, so an obstacle is
    // noticed before it is struck.
    trigger(cart, "ObstacleDetector", {3.1f, 0.6f}, {3.0f, 1.0f}, DownhillLayers::ObstacleSensor);
    trigger(cart, "RampDetector", {1.3f, 0.35f}, {0.5f, 0.5f}, DownhillLayers::RampSensor);

    rider.jumpCurveObject = curve(cart, "JumpCurve", kJumpLift);
    rider.doubleJumpCurveObject = curve(cart, "DoubleJumpCurve", kDoubleJumpLift);
    rider.specialJumpCurveObject = curve(cart, "SpecialJumpCurve", 0.0f);
    rider.doubleJumpCollectTargetObject = child(cart, "CollectHeight", {0, kJumpLift + 2.2f, 0});
    return cart;
}

// A backdrop layer riding with the sky: its pictures, repeated round by the layer.
struct LayerPicture {
    // Names both the sprite in the backdrop atlas and the child object that shows it.
    const char* sprite;
    Vec2 at;
    float scale;
};

// All pictures of a layer share one parallax and one sorting order, so whatever must move or stack
// differently needs a layer of its own.
SceneObject& layer(SceneObject& sky, platform::Camera& camera, const char* name,
                   std::initializer_list<LayerPicture> pictures, float parallax, int sorting) {
    SceneObject& holder = child(sky, name, {});
    auto& panning = holder.addComponent<PanningBackground>();
    for (const LayerPicture& p : pictures) {
        SceneObject& first = child(holder, p.sprite, {p.at.x, p.at.y, 0});
        picture(first, kBackdropAtlas, p.sprite, sorting);
        first.transform().setLocalScale({p.scale, p.scale, 1});
        panning.panningObjects.emplace_back(first);
    }
    panning.cameraComponent = camera;
    panning.movementMultiplier = parallax;
    panning.horizontalRepeatDistance = kLayerWidth;
    return holder;
}

SceneObject& buildSky(SceneObject& camera) {
    // The camera object must already carry its Camera component when the sky is built.
    auto& eye = *camera.getComponent<platform::Camera>();
    SceneObject& sky = child(camera, "Sky", {});
    // The sky reaches far up: it sinks away when the cart flies off the ramp. A short strip of
    // gradient, stretched across any view and eightfold upwards.
    SceneObject& gradient = child(sky, "SkyGradient", {0, -3.0f, 0});
    picture(gradient, kBackdropAtlas, "sky", kSkySorting);
    gradient.transform().setLocalScale({60.0f * DownhillTemplates::kPixelsPerUnit / 4.0f, 8, 1});
    SceneObject& stars = child(sky, "Stars", {0, 14.0f, 0});
    picture(stars, kBackdropAtlas, "stars", kSkySorting + 1);
    stars.transform().setLocalScale({2, 2, 1});
    SceneObject& sun = child(sky, "Sun", {5.5f, 7.4f, 0});
    picture(sun, kBackdropAtlas, "sun", kSkySorting + 2);
    // The clouds stand 8.5 and 7 units apart, and 8.5 again from the last at 8 round to the first
    // at -7.5 + 24 = 16.5, so the repeat leaves no bare stretch.
    layer(
        sky, eye, "Clouds",
        {{"cloud-1", {-7.5f, 6.6f}, 1}, {"cloud-2", {1.0f, 7.4f}, 1}, {"cloud-3", {8.0f, 6.2f}, 1}},
        0.12f, kSkySorting + 3);
    // Mountains are drawn at half resolution: far and soft, they lose nothing doubled.
    layer(sky, eye, "Mountains", {{"mountains", {-kLayerWidth * 0.5f, -0.3f}, 2}}, 0.22f,
          kSkySorting + 4);
    // The multipliers rise with the drawing order, 0.12, 0.22 and 0.45; the differing rates give
    // the landscape its depth.
    layer(sky, eye, "Hills", {{"hills", {-kLayerWidth * 0.5f, -2.0f}, 1}}, 0.45f, kSkySorting + 5);
    return sky;
}

SceneObject& buildGround(platform::Engine& engine, platform::Camera& camera) {
    SceneObject& strip = engine.createObject("GroundStrip");
    auto& repeating = strip.addComponent<services::RepeatingBackground>();
    repeating.cameraComponent = camera;
    // 12 * 4 = 48, exactly the strip's own width, so a piece moved by this distance lands flush
    // against the other end. Any other value would open gaps or overlap pieces.
    repeating.repeatDistance = kGroundPieceWidth * kGroundPieces;
    for (int i = 0; i < kGroundPieces; ++i) {
        const std::string name = "Ground" + std::to_string(i + 1);
        // Centres the strip on its origin: the pieces stand at -18, -6, 6 and 18 and cover -24 to
        // 24. The 1.5 is the middle index of four pieces and must change with kGroundPieces.
        const float x = (static_cast<float>(i) - 1.5f) * kGroundPieceWidth;
        SceneObject& piece = child(strip, name.c_str(), {x, 0, 0});
        piece.setLayer(DownhillLayers::Ground);
        auto& box = piece.addComponent<platform::BoxCollider2D>(Vec2{kGroundPieceWidth, 6.0f});
        // Half the box's height of 6, which puts the road surface at height 0 of the strip. Change
        // the two together.
        box.setOffset({0, -3.0f});
        box.setMaterial({0.3f, 0.0f});
        picture(piece, kGroundAtlas, i % 2 == 0 ? "ground-1" : "ground-2", kGroundSorting);
        repeating.repeatableObjects.emplace_back(piece);
    }
    return strip;
}

}  // namespace

void DownhillScene::build(platform::Engine& engine) {
    // This changes the physics world itself and not just this scene's objects, so
    // DownhillLayers::restore has to run before another scene relies on these layers meeting.
    // Doing it first means no collider of the ride exists under the old pairs.
    DownhillLayers::apply(platform::PhysicsWorld::of(engine));
    const ui::GameKit kit(engine, stickers::Minigame::Downhill);
    SceneObject& camera = kit.camera(platform::Color::fromBytes(120, 196, 250));
    camera.addComponent<platform::PhysicsBody>(platform::BodyType::Kinematic)
        .setSleepingAllowed(false);
    auto& fit = camera.addComponent<DownhillCameraFit>();
    auto& game = camera.addComponent<DownhillDrivingGame>();
    ui::GameScreen& screen = kit.screen();
    screen.setController(game);
    auto& eye = *camera.getComponent<platform::Camera>();

    SceneObject& sky = buildSky(camera);
    SceneObject& ground = buildGround(engine, eye);
    SceneObject& cart = buildCart(engine);

    // Created at the camera's own origin with no place of their own; they go to the fitting
    // component below, as do the spawn targets, cleaner and level text.
    SceneObject& onCamera = child(camera, "PlayerPositionOnCamera", {});
    SceneObject& beforeCamera = child(camera, "PlayerPositionBeforeCamera", {});
    const int groundMask = platform::Layers::bit(DownhillLayers::Ground);
    SceneObject& groundSpawn = child(camera, "GroundSpawnTarget", {});
    auto& onGround = groundSpawn.addComponent<FloatingAboveItem>();
    onGround.RayCastLayer = groundMask;
    // Both spawn targets use a mask of the Ground layer alone, so a ramp beneath them isn't taken
    // for the road.
    onGround.DistanceFromRaycastHit = 0.27f;
    SceneObject& skySpawn = child(camera, "SkySpawnTarget", {});
    auto& inSky = skySpawn.addComponent<FloatingAboveItem>();
    inSky.RayCastLayer = groundMask;
    inSky.DistanceFromRaycastHit = DownhillCameraFit::kSkyHeight;

    // Behind the view, whatever the cart has passed is cleared away.
    SceneObject& cleaner = child(camera, "Cleaner", {});
    cleaner.setLayer(DownhillLayers::Cleaner);
    // Reaches 100 units up and down from its centre, so things flying high are met as well as
    // those on the road.
    cleaner.addComponent<platform::BoxCollider2D>(Vec2{4.0f, 200.0f}).setTrigger(true);
    auto& destroyer = cleaner.addComponent<DestoryerComponent>();
    // Repeats the three layers the Cleaner meets in DownhillLayers. A new kind of thing on its own
    // layer must be added in both places, or it will not be cleared.
    destroyer.DestroyObjectsLayerMask = platform::Layers::bit(DownhillLayers::Collectable) |
                                        platform::Layers::bit(DownhillLayers::Obstacle) |
                                        platform::Layers::bit(DownhillLayers::Ramp);

    SceneObject& levelText = child(camera, "LevelText", {});
    auto& label = levelText.addComponent<platform::TextRenderer>();
    label.setFontSize(84);
    label.setColor(platform::Color::fromBytes(255, 255, 255));
    // Above the hero's 20, so the text is drawn over the ride.
    label.setSortingOrder(40);
    auto& flying = levelText.addComponent<ui::LevelFlyingText>();
    flying.flyOffset = {0.0f, 2.5f, 0.0f};
    flying.animationTime = 3.0f;
    levelText.setActive(false);

    // The tap hint: the pressing hand over the road ahead, pulsing.
    SceneObject& hand =
        kit.screenKit().element(*screen.Hud, "TutorialHand", {0.64f, 0.42f}, {0, 40}, {150, 175});
    auto& handPicture = kit.screenKit().picture(hand, "tutorial-hand", "tutorial-hand-pressed");
    // Lets taps on the hand through to what is beneath; otherwise the picture would swallow the
    // very taps it invites.
    handPicture.setRaycastTarget(false);
    handPicture.setPreserveAspect(true);

    SceneObject& endgame =
        kit.screenKit().element(*screen.Hud, "EndgameMenu", {0.5f, 0.5f}, {}, {400, 300});
    endgame.setActive(false);

    fit.playerPositionOnCamera = onCamera;
    fit.playerPositionBeforeCamera = beforeCamera;
    fit.groundSpawnTarget = groundSpawn;
    fit.skySpawnTarget = skySpawn;
    fit.cleaner = cleaner;
    fit.sky = sky;
    fit.levelText = levelText;
    fit.cart = cart;

    game.skyObject = sky;
    game.playerObject = cart;
    game.playerPositionOnCamera = onCamera;
    game.playerPositionBeforeCamera = beforeCamera;
    game.groundRepeaterObject = ground;
    game.groundSpawnTarget = groundSpawn;
    game.skySpawnTarget = skySpawn;
    game.hudMenu = screen.Hud;
    game.endgameMenu = endgame;
    game.tutorialHand = hand;
    game.stickerRewardObject = screen.RewardPopup;
    // Both parts are optional: without an indicator, or with one that has no full image, the
    // matching fields of the game keep their empty defaults.
    if (ui::ProgressIndicator* progress = screen.Progress.get()) {
        game.progressIndicator = *progress;
        if (platform::Image* full = progress->fullImage.get()) {
            game.progressBarImage = full->object();
        }
    }
    game.levelFlyingText = flying;
    game.PauseMenu = screen.PauseMenu;
    game.PauseButtonRaycaster = screen;
    game.collectablePrefabs = DownhillTemplates::collectables();
    game.obstaclePrefabs = DownhillTemplates::obstacles();
    // This and the special template are kept by address, so they must outlive the game component.
    game.rampPrefab = &DownhillTemplates::ramp();
    game.specialPrefab = &DownhillTemplates::special();
    // Receives the mask for the Ground layer, not the layer's number 8.
    game.groundObjectLayer = groundMask;
    // Replaces the class default of 3.0 for this scene.
    game.GameSpeedMultiplier = 2.6f;
}

// Starts from the hero's atlases, the same list buildCart goes through, and adds those for the
// props, backdrop and ground among others. An atlas newly used by the ride belongs here too:
// picture() gives no error for one it can't find, and the object just stays blank.
std::vector<std::string> DownhillScene::atlases() {
    std::vector<std::string> all = DownhillCart::atlasNames();
    for (const char* atlas : {"downhill-bounce", "downhill-flyers", "paper-flying",
                              DownhillTemplates::kPropsAtlas, kBackdropAtlas, kGroundAtlas}) {
        all.emplace_back(atlas);
    }
    return all;
}

}  // namespace downhill
